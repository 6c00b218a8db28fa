#include "operations/verifier.h"

#include <algorithm>

#include "base/buffer_state.h"
#include "base/number_text.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/version.h"
#include "buffers/image_report.h"
#include "devices/programming_options.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "operations/board_ready.h"
#include "operations/command_screen.h"
#include "operations/operation_start.h"
#include "operations/range_check.h"
#include "operations/serial/serial_eeprom.h"
#include "operations/stopped_operation.h"

namespace voltrix {

// The bytes the comparison covers: those the code buffer holds for the
// chip, so a short file is compared up to its last byte and no further. With
// one lane the image holds every other buffer byte, and only the
// ProgramLength bytes the Program command wrote hold image data (the rest
// of ProgramImage is left over from an earlier build). Never past the chip
// or the image.
std::int32_t Verifier::VerifyLength(ByteLane lane) const {
    const std::int32_t length =
        std::min({ctx_.buffers.ProgramLength, FileBytesOnChip(ctx_.buffers, ctx_.selection, lane),
                  kProgramImageSize - 1});
    return std::max<std::int32_t>(0, length);
}

Outcome Verifier::RunVerify(const CommandChoices& choices, VerifyImage source) {
    walk_.UseFast(choices.fast);
    const bool code = choices.code;
    const bool data = choices.data;
    if (!code && !data)
        return Outcome::Refused;
    if (!BoardReady(ctx_, clock_, dialogs_, regs_, report_, "Verify"))
        return Outcome::Refused;
    Outcome outcome = Outcome::Succeeded;
    if (code)
        outcome = VerifyCode(choices.lane, source);
    if (data)
        outcome = ThenOutcome(outcome, VerifyData());
    return outcome;
}

Outcome Verifier::VerifyCode(ByteLane lane, VerifyImage source) {
    BoardRegisters& board = regs_.board;
    if (!RangeHoldsBufferBytes(ctx_, report_, lane, "Verify"))
        return Outcome::Refused;
    screen_.ShowVerifying(true);
    report_.LogMessage("Verify Function Started... Wait");
    if (source == VerifyImage::Build)
        options_.BuildProgramImage(lane);
    ctx_.progress.SetValue(0);
    BeginOperation(ctx_, report_, regs_, addr_, clock_, "Verifying");
    regs_.REG4OFF();
    addr_.CEOEON();

    // A serial part is read over its bus and compared with the code buffer,
    // the bytes its programming writes.
    bool matched = false;
    differences_.Clear();
    partSilent_ = false;
    if (Descriptor(ctx_.selection.Device).familyKind == DeviceFamilyKind::SerialEeprom) {
        const SerialEeprom::Check check = serial_.Verify24CXX(differences_);
        matched = check == SerialEeprom::Check::Matches;
        partSilent_ = check == SerialEeprom::Check::Silent && !StopRequested();
        // A part that stopped answering before any difference counts as
        // one at its first byte, where the bus read high.
        const std::int32_t begin = walk_.RangeBegin();
        if (partSilent_ && differences_.Empty())
            differences_.Note(begin, ctx_.buffers.CodeBuffer[static_cast<std::size_t>(begin)],
                              0xFF);
        if (!differences_.Empty()) {
            const ByteDifference& first = differences_.Listed().front();
            failingAddress_ = first.address;
            board.CurrentAddress = first.address;
            board.DataByte = first.found;
        }
    } else {
        // The walk goes on past a difference, so the operator sees every
        // byte that differs, not only the first.
        // A range is compared alone.
        const std::int32_t length = walk_.RangeEnd(VerifyLength(lane));
        const std::int32_t begin = walk_.RangeBegin();
        walk_.Prepare(std::max(0, length - begin));
        const std::uint8_t* image = ctx_.buffers.ProgramImage.data();
        const bool walked =
            walk_.RunRange(begin, length, [&](std::int32_t address, std::uint8_t byte) {
                if (byte != image[address])
                    differences_.Note(address, image[address], byte);
                board.CurrentAddress = address + 1;
                return true;
            });
        matched = walked && differences_.Empty();
        if (!differences_.Empty()) {
            const ByteDifference& first = differences_.Listed().front();
            failingAddress_ = first.address;
            board.CurrentAddress = first.address;
            board.DataByte = first.found;
        }
    }
    if (StopRequested()) {
        screen_.ShowVerifying(false);
        return EndStoppedOperation(ctx_, report_, regs_, screen_);
    }
    if (!matched) {
        ReportVerifyMismatch();
        return Outcome::Failed;
    }
    report_.DataFlowIndicatorOff();
    report_.LogMessage("Device Contents MATCHES with Buffer Contents");
    ctx_.progress.SetValue(0);
    screen_.ShowVerifying(false);
    report_.PlaySoundEvent(Sound::Ok);
    regs_.Reset();
    return Outcome::Succeeded;
}

Outcome Verifier::VerifyData() {
    dialogs_.MessageBox("Please Write AT90S2313 VerifyData Routine", kApplicationTitle,
                        MsgButtons::Ok, MsgIcon::None, 1);
    return Outcome::NotAvailable;
}

void Verifier::ReportVerifyMismatch() {
    const BoardRegisters& board = regs_.board;
    report_.RaiseErrorAlert();
    report_.DataFlowIndicatorOff();
    report_.LogMessage(std::string(50, '*'));
    report_.LogMessage("Device Memory DOES NOT VERIFY with Buffer Contents");
    report_.LogMessage(
        "Address: " + HexText(failingAddress_) + " ][ Buffer Data: " +
        HexText((Descriptor(ctx_.selection.Device).familyKind == DeviceFamilyKind::SerialEeprom
                     ? ctx_.buffers.CodeBuffer
                     : ctx_.buffers.ProgramImage)[static_cast<std::size_t>(failingAddress_)]) +
        " ][ Device Data: " + HexText(board.DataByte));
    report_.LogMessage("Click on [ERROR] Alert to Reset the Situation");
    screen_.ShowVerifying(false);
    report_.PlaySoundEvent(Sound::Error);
    regs_.Reset();
}

}  // namespace voltrix
