#pragma once

#include "buffers/buffer_screen.h"

namespace voltrix {

struct MainForm;

// The code and data buffers on the main window: the hex view and its
// scroll bar, the status bar, the file labels and the commands a buffer's
// contents enable.
class BufferControls final : public BufferScreen {
  public:
    explicit BufferControls(MainForm& form) : form_(form) {}

    int PageScrollValue() const override;
    void SetPageScrollMax(int max) override;
    std::string PageText() const override;
    void ShowPageText(std::string text) override;
    void ShowPageCaption(const std::string& caption) override;
    void ShowStatus(const std::string& text) override;
    void CodeFileNamed(const std::string& caption) override;
    void DataFileNamed(const std::string& caption) override;
    void CodeFileLoaded(const CodeFileShown& shown) override;
    void DataFileLoaded() override;
    void CodeSizeChanged(std::int32_t length, const std::string& sums) override;
    void CodeBufferErased() override;
    void DataBufferErased() override;

  private:
    MainForm& form_;
};

}  // namespace voltrix
