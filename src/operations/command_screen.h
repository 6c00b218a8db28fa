#pragma once

#include <cstdint>
#include <string>

namespace voltrix {

// What a device command changes on the window while it runs, at the moment
// it changes it: the page a read leaves in view comes before the board's
// reset, a verify's button is lit while the chip is compared. The roof binds
// it to the controls.
class CommandScreen {
  public:
    virtual ~CommandScreen() = default;

    // The status bar's text.
    virtual void ShowStatus(const std::string& text) = 0;
    // Lights Verify's button while a verify compares, and puts it out.
    virtual void ShowVerifying(bool running) = 0;
    // The view back at its first page; what it shows follows the scroll bar.
    virtual void ScrollToFirstPage() = 0;
    // The code buffer now holds the chip's bytes: the view's range covers
    // codeLength bytes and the view shows the page at its position.
    virtual void ShowCodeRead(std::int32_t codeLength) = 0;
    // The page the view's scroll position names.
    virtual int ScrollPage() const = 0;
    // A page read from the chip, laid out for the view.
    virtual void ShowDevicePage(std::string text) = 0;
};

}  // namespace voltrix
