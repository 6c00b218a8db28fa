#pragma once

#include <cstdint>
#include <string>

#include "operations/command_screen.h"

namespace voltrix {

class HexView;
struct MainForm;

// The main window's side of what the device commands change while they
// run: the status bar, Verify's colour, the view's scroll bar and page.
class FormCommandScreen final : public CommandScreen {
  public:
    FormCommandScreen(MainForm& form, HexView& view) : form_(form), view_(view) {}

    void ShowStatus(const std::string& text) override;
    void ShowVerifying(bool running) override;
    void ScrollToFirstPage() override;
    void ShowCodeRead(std::int32_t codeLength) override;
    int ScrollPage() const override;
    void ShowDevicePage(std::string text) override;

  private:
    MainForm& form_;
    HexView& view_;
};

}  // namespace voltrix
