#pragma once

#include <cstdint>
#include <string>

#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/settings.h"

namespace voltrix {

class Addressing;
class BufferScreen;
class Reporter;

inline constexpr const char* kDisplayDumpFile = "VOLTRIX.BUF";
inline constexpr int kDataPageScrollMax = 63;  // 8192 data bytes in pages of 128
inline constexpr const char* kCodeBufferCaption = "Code Buffer Hex/Ascii Display";
inline constexpr const char* kDataBufferCaption = "Data Buffer Hex/Ascii Display";

// The last code page for codeLength bytes: a partial last page still gets
// its own scroll position, so every byte of a short file can be shown.
inline int CodePageScrollMax(std::int32_t codeLength) {
    return (codeLength + 255) / 256 - 1;
}

// Which buffer the hex view pages on a device with a data area; every
// other device only has code.
enum class BufferView { Code, Data };

struct State;

// Up to `rows` lines of the code buffer from address `from` on, laid out as
// a page's lines (each preceded by CR LF), none at or past `end` or the
// buffer's end. The window shows them below the page when it has room; the
// page itself, the scroll bar and the dump file stay those of 256 bytes.
std::string CodeRowsText(const BufferState& s, std::int32_t from, int rows, std::int32_t end);

// The hex/ASCII pages of the code and data buffers, the page the scroll
// bar stands on, and the dump file of what the view shows.
class HexView {
  public:
    HexView(Context& ctx, Clock& clock, Dialogs& dialogs, Settings& settings, Reporter& report,
            Addressing& addr, BufferScreen& screen)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          settings_(settings),
          report_(report),
          addr_(addr),
          screen_(screen) {}

    void DisplayPageMemory();
    void DisplayCodeMemory();
    void DisplayDataMemory();

    // The buffer chosen for the view. A new device selection starts with
    // the code; only a device with a data area shows the data pages.
    BufferView Shown() const { return shown_; }
    void SetShown(BufferView view) { shown_ = view; }
    // Whether the data pages are the ones on screen.
    bool DataPagesShown() const;

    // Writes the text the view shows, with a header, to the dump file.
    void SaveDisplayDump(const std::string& shown);
    // The first code page, for the separate hex window whose scroll bar
    // stands on `scroll`; the board's address follows that bar.
    std::string SeparateWindowPage(int scroll);

  private:
    // The 16 lines of code page `page`, each preceded by CR LF.
    std::string CodePageText(int page) const;

    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Settings& settings_;
    Reporter& report_;
    Addressing& addr_;
    BufferScreen& screen_;
    BufferView shown_ = BufferView::Code;
};

}  // namespace voltrix
