#include "operations/device_view.h"

#include <algorithm>
#include <string>

#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/stop_request.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/registers.h"
#include "hardware/timing.h"
#include "operations/command_screen.h"
#include "operations/stopped_operation.h"

namespace voltrix {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& text, std::uint32_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += kHexDigits[(value >> shift) & 0xF];
}

// The device page shows every byte from blank to "z" as itself.
char DeviceChar(std::uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7A ? static_cast<char>(byte) : '.';
}

}  // namespace

Outcome DeviceView::DisplayDevice() {
    const DeviceDescriptor& device = Descriptor(ctx_.selection.Device);
    Outcome outcome = Outcome::NotAvailable;
    if (ShowsDeviceContents(device))
        outcome = DisplayEprom();
    if (device.familyKind == DeviceFamilyKind::Microcontroller)
        dialogs_.MessageBox("Please Write AT90S2313 Code Display ROutine", "Routine Not Ready",
                            MsgButtons::Ok, MsgIcon::None, 1);
    return outcome;
}

DeviceView::AddressWriter DeviceView::WriterOfSelection() const {
    const DeviceDescriptor& device = Descriptor(ctx_.selection.Device);
    if (device.familyKind == DeviceFamilyKind::Eprom)
        return AddressWriter::Eprom;
    if (device.algorithm == ProgramAlgorithm::P28C256)
        return AddressWriter::Xicor;
    if (device.familyKind == DeviceFamilyKind::Flash)
        return AddressWriter::Flash;
    return AddressWriter::None;
}

void DeviceView::SetAddress(AddressWriter writer) {
    switch (writer) {
        case AddressWriter::Eprom:
            addr_.SETADR();
            break;
        case AddressWriter::Xicor:
            addr_.SETADR_XICOR();
            break;
        case AddressWriter::Flash:
            addr_.SETADR_FLASH();
            break;
        case AddressWriter::None:
            break;
    }
}

Outcome DeviceView::DisplayEprom() {
    BoardRegisters& board = regs_.board;
    const AddressWriter writer = WriterOfSelection();
    report_.DataFlowIndicatorOn();
    regs_.Reset();
    SetAddress(writer);
    clock_.Sleep(500);
    regs_.REG4OFF();
    // The scroll range follows the code buffer, which can be longer than the
    // chip (a file loaded for a bigger part): the chip has no pages past its
    // end, and addressing them would compose register values it cannot take,
    // so such a page shows the chip's last page.
    int page = screen_.ScrollPage();
    if (ctx_.selection.DeviceSize >= 256)
        page = std::min(page, ctx_.selection.DeviceSize / 256 - 1);
    board.CurrentAddress = page * 256;
    addr_.Endereco2Adr();
    clock_.WaitNs(Timing::LoopsNs(100));
    // Chip and outputs are switched on and off around every byte.
    for (std::size_t k = 0; k < 256; ++k) {
        if (StopRequested())
            return EndStoppedOperation(ctx_, report_, regs_, screen_);
        SetAddress(writer);
        addr_.OEON();
        addr_.CEON();
        reader_.GetNibbles();
        addr_.CEOFF();
        addr_.OEOFF();
        page_[k] = board.DataByte;
        addr_.IncADR();
    }
    ShowDevicePage(page);
    report_.DataFlowIndicatorOff();
    return Outcome::Succeeded;
}

// Laid out as a code-buffer page: CR LF before each of the 16 lines, the
// six-digit address, "| ", four groups of four bytes, "| ", the characters.
void DeviceView::ShowDevicePage(int page) {
    std::string text;
    text.reserve(16 * 64);
    for (int line = 0; line < 16; ++line) {
        const auto first = static_cast<std::size_t>(line * 16);
        text += "\r\n";
        AppendHex(text, static_cast<std::uint32_t>(page * 256 + line * 16) & 0xFFFFFF, 6);
        text += "| ";
        for (std::size_t i = 0; i < 16; ++i) {
            AppendHex(text, page_[first + i], 2);
            if (i % 4 == 3)
                text += ' ';
        }
        text += "| ";
        for (std::size_t i = 0; i < 16; ++i)
            text += DeviceChar(page_[first + i]);
    }
    screen_.ShowDevicePage(std::move(text));
}

}  // namespace voltrix
