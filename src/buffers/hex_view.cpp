#include "buffers/hex_view.h"

#include <algorithm>
#include <string>

#include "base/atomic_file.h"
#include "app/main_form.h"
#include "base/maker_info.h"
#include "base/platform.h"
#include "base/print_format.h"
#include "base/reporter.h"
#include "base/state.h"
#include "buffers/hex_line.h"
#include "hardware/addressing.h"
#include "operations/device_view.h"

namespace voltrix {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kCodePageBytes = 256;
constexpr int kDataPageBytes = 128;
constexpr const char* kDataTitle = "             *** BUFFER DATA ***";
constexpr const char* kCodeCaption = "Code Buffer Hex/Ascii Display";
constexpr const char* kDataCaption = "Data Buffer Hex/Ascii Display";

// The scroll value as a page that lies wholly inside a buffer of bufferSize
// bytes; the scroll bar's range normally keeps it there already.
int PageInside(int value, int pageBytes, std::size_t bufferSize) {
    const int lastPage = static_cast<int>((bufferSize - static_cast<std::size_t>(pageBytes)) /
                                          static_cast<std::size_t>(pageBytes));
    return std::clamp(value, 0, lastPage);
}

}  // namespace

std::string CodeRowsText(const State& s, std::int32_t from, int rows, std::int32_t end) {
    const AsciiColumnTable ascii = AsciiTableFromPrintable(s.PrintableChars);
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

void HexView::DisplayPageMemory() {
    // Only the microcontroller entry has a data area; its Show button names
    // the view a click switches to, so "Show Code" means data is on screen.
    if (Descriptor(ctx_.s.Device).familyKind != DeviceFamilyKind::Microcontroller ||
        ctx_.form.Show_button.Caption == "Show Data") {
        DisplayCodeMemory();
    } else if (ctx_.form.Show_button.Caption == "Show Code") {
        DisplayDataMemory();
    }
}

std::string HexView::CodePageText(int page) const {
    const State& s = ctx_.s;
    const AsciiColumnTable ascii = AsciiTableFromPrintable(s.PrintableChars);
    std::string text;
    text.reserve(16 * 64);
    for (int line = 0; line < kCodePageBytes / kHexLineBytes; ++line) {
        const std::int32_t base = page * kCodePageBytes + line * kHexLineBytes;
        text += kCrLf;
        AppendHexLine(text, base, &s.CodeBuffer[static_cast<std::size_t>(base)], ascii);
    }
    return text;
}

void HexView::DisplayCodeMemory() {
    State& s = ctx_.s;
    const int page = PageInside(ctx_.form.VScroll1.Value(), kCodePageBytes, s.CodeBuffer.size());
    s.CurrentAddress = page * kCodePageBytes;
    addr_.Endereco2Adr();
    ctx_.form.BufferDisplay.SetText(CodePageText(page));
}

void HexView::DisplayDataMemory() {
    State& s = ctx_.s;
    const int page = PageInside(ctx_.form.VScroll1.Value(), kDataPageBytes, s.DataBuffer.size());
    s.CurrentAddress = page * kDataPageBytes;
    addr_.Endereco2Adr();
    const AsciiColumnTable ascii = AsciiTableFromPrintable(s.PrintableChars);
    std::string text = kDataTitle;
    text += kCrLf;
    for (int line = 0; line < kDataPageBytes / kHexLineBytes; ++line) {
        const std::int32_t base = page * kDataPageBytes + line * kHexLineBytes;
        text += kCrLf;
        AppendHexLine(text, base, &s.DataBuffer[static_cast<std::size_t>(base)], ascii);
    }
    ctx_.form.BufferDisplay.SetText(std::move(text));
}

void HexView::VScroll1_Change() {
    const std::string& source = ctx_.s.DisplaySource;
    if (source == "Read") {
        DisplayPageMemory();
    } else if (source == "DisplayEprom") {
        deviceView_.DisplayEprom();
    }
}

void HexView::Show_button_Click() {
    State& s = ctx_.s;
    MainForm& f = ctx_.form;
    if (Descriptor(s.Device).familyKind != DeviceFamilyKind::Microcontroller) {
        f.Frame3.Caption = kCodeCaption;
        s.DisplaySource = "Read";
    } else if (f.Show_button.Caption == "Show Code") {
        f.Show_button.Caption = "Show Data";
        f.VScroll1.SetMax(CodePageScrollMax(s.CodeLength));
        f.Frame3.Caption = kCodeCaption;
    } else {
        f.Show_button.Caption = "Show Code";
        f.VScroll1.SetMax(kDataPageScrollMax);
        f.Frame3.Caption = kDataCaption;
    }
    f.VScroll1.SetValue(0);
    DisplayPageMemory();
}

void HexView::BufferDisplay_DblClick() {
    State& s = ctx_.s;
    Platform& platform = ctx_.platform;
    const std::string& shown = ctx_.form.BufferDisplay.Text();

    std::string file = "VOLTRIX BUFFER DISPLAY FILE - KELVANE RESEARCH INC. ";
    file += MakerWebAddress(platform);
    file += kCrLf;
    file += "The following contents are the contents from Buffer DIsplay";
    file += kCrLf;
    file += platform.ShortDateText() + " " + platform.TimeOfDayText() +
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
        platform.MessageBox(
            std::string("Can't save the Buffer Display to ") + kDisplayDumpFile + ": " + error,
            "Buffer Display File", MsgButtons::Ok, MsgIcon::Exclamation, 1);
        report_.PlaySoundEvent(Sound::Error);
        return;
    }
    report_.LogMessage("Buffer DIsplay was Saved to VOLTRIX.BUF file");
    report_.PlaySoundEvent(Sound::Ok);
}

void HexView::Command1_Click() {
    State& s = ctx_.s;
    Display1Form& window = ctx_.form.frmDisplay1;
    window.Loaded = true;
    window.VScroll1.SetValue(0);
    s.CurrentAddress = window.VScroll1.Value() * kCodePageBytes;
    addr_.Endereco2Adr();
    window.BufferDisplay.SetText("");
    window.BufferDisplay.AppendText(CodePageText(0));
    window.Visible = true;
}

}  // namespace voltrix
