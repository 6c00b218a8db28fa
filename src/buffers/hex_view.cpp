#include "buffers/hex_view.h"

#include <algorithm>
#include <string>

#include "base/atomic_file.h"
#include "base/buffer_state.h"
#include "base/maker_info.h"
#include "base/print_format.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "buffers/buffer_screen.h"
#include "buffers/hex_line.h"
#include "hardware/addressing.h"

namespace voltrix {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kCodePageBytes = 256;
constexpr int kDataPageBytes = 128;
constexpr const char* kDataTitle = "             *** BUFFER DATA ***";

// The scroll value as a page that lies wholly inside a buffer of bufferSize
// bytes; the scroll bar's range normally keeps it there already.
int PageInside(int value, int pageBytes, std::size_t bufferSize) {
    const int lastPage = static_cast<int>((bufferSize - static_cast<std::size_t>(pageBytes)) /
                                          static_cast<std::size_t>(pageBytes));
    return std::clamp(value, 0, lastPage);
}

}  // namespace

std::string CodeRowsText(const BufferState& s, std::int32_t from, int rows, std::int32_t end) {
    const AsciiColumnTable ascii = AsciiTableFromPrintable(kPrintableChars);
    const std::int32_t last =
        std::min<std::int32_t>(end, static_cast<std::int32_t>(s.CodeBuffer.size()));
    std::string text;
    for (int line = 0; line < rows; ++line) {
        const std::int32_t base = from + line * kHexLineBytes;
        if (base < 0 || base + kHexLineBytes > last)
            break;
        text += kCrLf;
        AppendHexLine(text, base, &s.CodeBuffer[static_cast<std::size_t>(base)], ascii);
    }
    return text;
}

bool HexView::DataPagesShown() const {
    // Only the microcontroller entry has a data area.
    return Descriptor(ctx_.selection.Device).familyKind == DeviceFamilyKind::Microcontroller &&
           shown_ == BufferView::Data;
}

void HexView::DisplayPageMemory() {
    if (DataPagesShown())
        DisplayDataMemory();
    else
        DisplayCodeMemory();
}

std::string HexView::CodePageText(int page) const {
    const AsciiColumnTable ascii = AsciiTableFromPrintable(kPrintableChars);
    std::string text;
    text.reserve(16 * 64);
    for (int line = 0; line < kCodePageBytes / kHexLineBytes; ++line) {
        const std::int32_t base = page * kCodePageBytes + line * kHexLineBytes;
        text += kCrLf;
        AppendHexLine(text, base, &ctx_.buffers.CodeBuffer[static_cast<std::size_t>(base)], ascii);
    }
    return text;
}

void HexView::DisplayCodeMemory() {
    BoardRegisters& board = addr_.board;
    const int page =
        PageInside(screen_.PageScrollValue(), kCodePageBytes, ctx_.buffers.CodeBuffer.size());
    board.CurrentAddress = page * kCodePageBytes;
    addr_.Endereco2Adr();
    screen_.ShowPageText(CodePageText(page));
}

void HexView::DisplayDataMemory() {
    BoardRegisters& board = addr_.board;
    const int page =
        PageInside(screen_.PageScrollValue(), kDataPageBytes, ctx_.buffers.DataBuffer.size());
    board.CurrentAddress = page * kDataPageBytes;
    addr_.Endereco2Adr();
    const AsciiColumnTable ascii = AsciiTableFromPrintable(kPrintableChars);
    std::string text = kDataTitle;
    text += kCrLf;
    for (int line = 0; line < kDataPageBytes / kHexLineBytes; ++line) {
        const std::int32_t base = page * kDataPageBytes + line * kHexLineBytes;
        text += kCrLf;
        AppendHexLine(text, base, &ctx_.buffers.DataBuffer[static_cast<std::size_t>(base)], ascii);
    }
    screen_.ShowPageText(std::move(text));
}

void HexView::SaveDisplayDump(const std::string& shown) {
    State& s = ctx_.s;

    std::string file = "VOLTRIX BUFFER DISPLAY FILE - KELVANE RESEARCH INC. ";
    file += MakerWebAddress(settings_);
    file += kCrLf;
    file += "The following contents are the contents from Buffer DIsplay";
    file += kCrLf;
    file += clock_.ShortDateText() + " " + clock_.TimeOfDayText() +
            " StatCode:" + PrintNumber(StatCode(shown)) + " Model:" + PrintNumber(s.HardwareModel);
    file += kCrLf;
    file += std::string(60, '-');
    file += kCrLf;
    file += shown;
    file += kCrLf;

    std::string error;
    if (!WriteFileAtomically(kDisplayDumpFile, file, error)) {
        report_.LogMessage(std::string("Buffer DIsplay could not be Saved to ") + kDisplayDumpFile +
                           " file: " + error);
        dialogs_.MessageBox(
            std::string("Can't save the Buffer Display to ") + kDisplayDumpFile + ": " + error,
            "Buffer Display File", MsgButtons::Ok, MsgIcon::Exclamation, 1);
        report_.PlaySoundEvent(Sound::Error);
        return;
    }
    report_.LogMessage("Buffer DIsplay was Saved to VOLTRIX.BUF file");
    report_.PlaySoundEvent(Sound::Ok);
}

std::string HexView::SeparateWindowPage(int scroll) {
    addr_.board.CurrentAddress = scroll * kCodePageBytes;
    addr_.Endereco2Adr();
    return CodePageText(0);
}

}  // namespace voltrix
