#include "operations/blank_check.h"

#include <algorithm>
#include <string>

#include "base/number_text.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "buffers/image_report.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "hardware/timing.h"
#include "operations/board_ready.h"
#include "operations/operation_start.h"
#include "operations/serial/serial_eeprom.h"
#include "operations/stopped_operation.h"

namespace voltrix {

Outcome BlankChecker::RunBlankCheck(const CommandChoices& choices, std::int32_t coverAtLeast) {
    walk_.UseFast(choices.fast);
    const bool code = choices.code;
    const bool data = choices.data;
    if (!code && !data)
        return Outcome::Refused;
    if (!BoardReady(ctx_, clock_, dialogs_, regs_, report_, "Blank Chk"))
        return Outcome::Refused;
    Outcome outcome = Outcome::Succeeded;
    if (code)
        outcome = BlankCode(coverAtLeast);
    if (data)
        outcome = ThenOutcome(outcome, BlankData());
    return outcome;
}

Outcome BlankChecker::BlankCode(std::int32_t coverAtLeast) {
    const DeviceDescriptor& device = Descriptor(ctx_.selection.Device);
    if (ReadsInParallel(device))
        return BlankCheckParallel(coverAtLeast);
    if (device.familyKind == DeviceFamilyKind::SerialEeprom)
        return BlankCheckSerial();
    dialogs_.MessageBox("Please Write Missing Routines at BLANKCODE", "Missing Routine",
                        MsgButtons::Ok, MsgIcon::None, 1);
    return Outcome::NotAvailable;
}

Outcome BlankChecker::BlankData() {
    dialogs_.MessageBox("Please Write AT90S2313 Check Blank Eeprom Routine", "Routine Not Ready",
                        MsgButtons::Ok, MsgIcon::None, 1);
    return Outcome::NotAvailable;
}

void BlankChecker::StartCheck() {
    report_.LogMessage("Checking Device for BLANK (Erased)... Wait");
    BeginOperation(ctx_, report_, regs_, addr_, clock_, "Blank check");
}

// The check covers whole pages: those of the code buffer's file, and those a
// following program run burns, never past the chip's end.
Outcome BlankChecker::BlankCheckParallel(std::int32_t coverAtLeast) {
    StartCheck();
    regs_.REG4OFF();
    addr_.CEOEON();

    const std::int32_t deviceSize = std::max<std::int32_t>(ctx_.selection.DeviceSize, 0);
    const std::int32_t pages = std::min((std::max(coverAtLeast, 0) + 255) / 256 * 256, deviceSize);
    // A range is checked alone, over the whole write pages it touches on a
    // paged part.
    const AddressRange range = ctx_.selection.Range.Blocks(
        WritePageBytes(Descriptor(ctx_.selection.Device)), deviceSize);
    const std::int32_t first = range.Begin();
    const std::int32_t length = range.Set() ? range.end : std::max(walk_.CodePagesLength(), pages);
    walk_.Prepare(length - first);
    clock_.WaitNs(Timing::LoopsNs(100));  // a short pause before the first byte
    const bool blank = walk_.RunRange(first, length, [&](std::int32_t address, std::uint8_t byte) {
        if (byte == 0xFF)
            return true;
        failingAddress_ = address;
        return false;
    });
    if (!blank && StopRequested())
        return EndStoppedOperation(ctx_, report_, regs_, screen_);
    if (!blank) {
        ReportNotBlank();
        return Outcome::Failed;
    }
    const Outcome outcome = ReportBlank();
    ReportCheckedRange(first, length);
    regs_.Reset();
    return outcome;
}

// Says which bytes the check read, so "blank" claims no more than that.
void BlankChecker::ReportCheckedRange(std::int32_t first, std::int32_t length) {
    const std::int32_t size = ctx_.selection.DeviceSize;
    std::string line = "Checked bytes " + HexText(static_cast<std::uint32_t>(first)) + "h to " +
                       HexText(static_cast<std::uint32_t>(length - 1)) + "h";
    if (first > 0)
        line += ", the range's pages; the rest of the device was not checked";
    else if (length >= size)
        line += ", the whole device";
    else
        line += "; bytes " + HexText(static_cast<std::uint32_t>(length)) + "h to " +
                HexText(static_cast<std::uint32_t>(size - 1)) + "h were not checked";
    report_.LogMessage(line);
}

// A 24Cxx is read over its bus as the serial read does and judged as the
// parallel check judges; a part that stops answering fails the check.
Outcome BlankChecker::BlankCheckSerial() {
    StartCheck();
    ctx_.progress.Begin(walk_.CodeWalkLength());
    const SerialEeprom::Check check = serial_.Blank24CXX(failingAddress_);
    if (check == SerialEeprom::Check::Differs)
        ReportNotBlank();
    if (check != SerialEeprom::Check::Matches) {
        if (check == SerialEeprom::Check::Silent) {
            report_.DataFlowIndicatorOff();
            report_.RaiseErrorAlert();
            report_.PlaySoundEvent(Sound::Error);
        }
        serial_.LeaveSerialIdle();
        return Outcome::Failed;
    }
    const Outcome outcome = ReportBlank();
    serial_.LeaveSerialIdle();
    return outcome;
}

Outcome BlankChecker::ReportBlank() {
    report_.DataFlowIndicatorOff();
    report_.LogMessage("Device IS BLANK (ERASED)");
    ctx_.progress.SetValue(0);
    report_.PlaySoundEvent(Sound::Ok);
    return Outcome::Succeeded;
}

void BlankChecker::ReportNotBlank() {
    report_.RaiseErrorAlert();
    report_.DataFlowIndicatorOff();
    report_.LogMessage("Device IS NOT BLANK (ERASED)");
    report_.LogMessage("Address: " + HexText(failingAddress_) +
                       " ][ Device Data: " + HexText(regs_.board.DataByte));
    report_.LogMessage("Click on [ERROR] alert to Reset the Situation");
    report_.PlaySoundEvent(Sound::Error);
}

}  // namespace voltrix
