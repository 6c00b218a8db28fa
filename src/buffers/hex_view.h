#pragma once

#include <cstdint>
#include <string>

#include "base/context.h"

namespace voltrix {

class Addressing;
class DeviceView;
class Reporter;

inline constexpr const char* kDisplayDumpFile = "VOLTRIX.BUF";
inline constexpr int kDataPageScrollMax = 63;  // 8192 data bytes in pages of 128

// The last code page for codeLength bytes: a partial last page still gets
// its own scroll position, so every byte of a short file can be shown.
inline int CodePageScrollMax(std::int32_t codeLength) {
    return (codeLength + 255) / 256 - 1;
}

struct State;

// Up to `rows` lines of the code buffer from address `from` on, laid out as
// a page's lines (each preceded by CR LF), none at or past `end` or the
// buffer's end. The window shows them below the page when it has room; the
// page itself, the scroll bar and the dump file stay those of 256 bytes.
std::string CodeRowsText(const State& s, std::int32_t from, int rows, std::int32_t end);

// The hex/ASCII pages of the code and data buffers in BufferDisplay, the
// scroll bar that pages them, the dump file and the separate hex window.
class HexView {
  public:
    HexView(Context& ctx, Reporter& report, Addressing& addr, DeviceView& deviceView)
        : ctx_(ctx), report_(report), addr_(addr), deviceView_(deviceView) {}

    void DisplayPageMemory();
    void DisplayCodeMemory();
    void DisplayDataMemory();
    void VScroll1_Change();
    void Show_button_Click();
    void BufferDisplay_DblClick();
    void Command1_Click();

  private:
    // The 16 lines of code page `page`, each preceded by CR LF.
    std::string CodePageText(int page) const;

    Context& ctx_;
    Reporter& report_;
    Addressing& addr_;
    DeviceView& deviceView_;
};

}  // namespace voltrix
