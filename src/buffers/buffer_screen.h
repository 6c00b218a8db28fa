#pragma once

#include <cstdint>
#include <string>

namespace voltrix {

// What a code file load leaves on show once its bytes are in the buffer.
struct CodeFileShown {
    std::int32_t length = 0;
    // The sums of what a chip of the selected device gets.
    std::string sums;
    // A device is selected, so the buffer can be programmed and verified.
    bool deviceSelected = false;
    // The device has a data area: code and data can both be chosen.
    bool codeAndData = false;
};

// The window's side of the code and data buffers: the page of the hex view
// and the scroll bar that pages it, the status line of a file transfer, the
// labels of the buffers' files and the commands a buffer's contents enable.
// The buffers say what happened; the roof binds it to the controls. Called
// once per page or per command, never per byte.
class BufferScreen {
  public:
    virtual ~BufferScreen() = default;

    // The page the scroll bar is on, and its last page: a new last page
    // can move the bar, which shows the page it lands on.
    virtual int PageScrollValue() const = 0;
    virtual void SetPageScrollMax(int max) = 0;
    // The text of the hex view and the caption above it.
    virtual std::string PageText() const = 0;
    virtual void ShowPageText(std::string text) = 0;
    virtual void ShowPageCaption(const std::string& caption) = 0;
    // The status line while a file is read or written; empty clears it.
    virtual void ShowStatus(const std::string& text) = 0;

    // The file a buffer was loaded from or saved to, as its label shows it.
    virtual void CodeFileNamed(const std::string& caption) = 0;
    virtual void DataFileNamed(const std::string& caption) = 0;
    // A buffer filled from its file.
    virtual void CodeFileLoaded(const CodeFileShown& shown) = 0;
    virtual void DataFileLoaded() = 0;
    // The code buffer changed in place: its length and sums.
    virtual void CodeSizeChanged(std::int32_t length, const std::string& sums) = 0;
    // An erased buffer has nothing to program or verify.
    virtual void CodeBufferErased() = 0;
    virtual void DataBufferErased() = 0;
};

}  // namespace voltrix
