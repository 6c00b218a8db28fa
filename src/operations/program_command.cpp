#include "operations/program_command.h"

#include <algorithm>
#include <string>

#include "base/buffer_state.h"
#include "base/number_text.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/stop_request.h"
#include "base/text.h"
#include "base/version.h"
#include "buffers/image_report.h"
#include "devices/programming_options.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "operations/blank_check.h"
#include "operations/board_ready.h"
#include "operations/command_screen.h"
#include "operations/erase_command.h"
#include "operations/operation_start.h"
#include "operations/program_routines.h"
#include "operations/programming_report.h"
#include "operations/range_check.h"
#include "operations/stopped_operation.h"
#include "operations/verifier.h"

namespace voltrix {

namespace {

// The question names what is about to be written, so the operator can
// compare it with the chip on the bench and the image they built: the
// device, the file and its size, and the sums of the image the chip
// receives, as the load's log line and the window give them.
std::string SafetyQuestionText(const Context& c, const std::string& question, EraseFirst erase) {
    const BufferState& b = c.buffers;
    const SelectionState& d = c.selection;
    const std::size_t size =
        static_cast<std::size_t>(std::clamp<std::int32_t>(b.CodeLength, 0, kCodeBufferSize));
    const std::size_t image = std::min<std::size_t>(DeviceImageLength(b, d), b.CodeBuffer.size());
    std::string text = question + "\n\n";
    text += "Device: " + Trim(d.SelectedDeviceName) + "\n";
    text += "File: " + (b.CodeFileName.empty() ? std::string("(none)") : b.CodeFileName) + "\n";
    text += "Size: " + std::to_string(size) + " bytes\n";
    if (erase == EraseFirst::Chip)
        text += "Erase first: every byte\n";
    else if (erase == EraseFirst::Sectors)
        text += "Erase first: the sectors the file covers\n";
    text += ImageSumsLine(b.CodeBuffer.data(), image);
    // Only the range is written; say which part of the chip that is.
    if (d.Range.Set())
        text += "\nOnly the " + AddressRangeText(d.Range, d.DeviceSize) + " (" +
                CountText(d.Range.end - d.Range.first, "byte") +
                "); the rest of the device is left as it is";
    for (const std::string& line : {DatasheetVoltageText(d), BoardVoltageText(c.s, d)})
        if (!line.empty())
            text += "\n" + line;
    // Edits made in the window are burned too; say so before they are.
    if (b.CodeBufferChangedBytes > 0)
        text +=
            "\n\nThe buffer differs from the file: " + CountText(b.CodeBufferChangedBytes, "byte") +
            " edited and not saved.";
    return text;
}

}  // namespace

// One past the last image byte the routine programs (bytes that are FFh
// are left as the chip holds them).
std::int32_t ProgramCommand::ProgrammedLength() const {
    std::int32_t end = std::clamp<std::int32_t>(ctx_.buffers.ProgramLength, 0, kProgramImageSize);
    while (end > 0 && ctx_.buffers.ProgramImage[static_cast<std::size_t>(end - 1)] == 0xFF)
        --end;
    return end;
}

Outcome ProgramCommand::RunProgram(const CommandChoices& choices) {
    const bool code = choices.code;
    const bool data = choices.data;
    if (!code && !data)
        return Outcome::Refused;
    if (const std::string why = erase_.EraseFirstRefusal(choices.eraseFirst);
        code && !why.empty()) {
        report_.LogMessage("*** Programming refused: " + why + " ***");
        report_.RefuseCommand(choices.eraseFirst == EraseFirst::Sectors && erase_.CanErase()
                                  ? Refusal::NoSectorErase
                                  : Refusal::NoErase,
                              why);
        report_.PlaySoundEvent(Sound::Error);
        return Outcome::Refused;
    }
    if (!BoardReady(ctx_, clock_, dialogs_, regs_, report_, "Program"))
        return Outcome::Refused;
    screen_.ScrollToFirstPage();
    regs_.board.CurrentAddress = 0;
    addr_.Endereco2Adr();
    Outcome outcome = Outcome::Succeeded;
    if (code)
        outcome = ProgramCode(choices);
    if (data)
        outcome = ThenOutcome(outcome, ProgramData());
    return outcome;
}

Outcome ProgramCommand::ProgramData() {
    dialogs_.MessageBox("Please Write A90S2313 Program Data Routine", kApplicationTitle,
                        MsgButtons::Ok, MsgIcon::None, 1);
    return Outcome::NotAvailable;
}

Outcome ProgramCommand::ProgramCode(const CommandChoices& choices) {
    report_.LogMessage("Programming Button Pressed");
    Outcome outcome = Outcome::Refused;
    if (!questions_.ConfirmSafety(SafetyQuestionText(ctx_,
                                                     choices.eraseFirst == EraseFirst::None
                                                         ? "Program the Device?"
                                                         : "Erase and program the Device?",
                                                     choices.eraseFirst))) {
        report_.LogMessage("Programming was Canceled by Operator");
    } else {
        outcome = Program(choices);
    }
    LeaveBoardIdle();
    return outcome;
}

Outcome ProgramCommand::RunAuto(const CommandChoices& choices) {
    if (!BoardReady(ctx_, clock_, dialogs_, regs_, report_, "Auto"))
        return Outcome::Refused;
    // Every row with an erase routine (the flash parts and the 28C256) is
    // erased first, so a chip programmed before passes the blank check.
    const bool erase = erase_.CanErase();
    // That erase takes the whole chip, which a range is there to spare.
    if (erase && ctx_.selection.Range.Set()) {
        report_.LogMessage("Auto refused: it erases the whole chip, and a " +
                           AddressRangeText(ctx_.selection.Range, ctx_.selection.DeviceSize) +
                           " is set; clear it with Tools > Range first");
        report_.PlaySoundEvent(Sound::Error);
        return Outcome::Refused;
    }
    report_.LogMessage(erase ? "Auto: erase, blank check, program and verify"
                             : "Auto: blank check, program and verify");
    const std::string question = erase ? "Erase, blank check, program and verify the Device?"
                                       : "Blank check, program and verify the Device?";
    if (!questions_.ConfirmSafety(SafetyQuestionText(ctx_, question, EraseFirst::None))) {
        report_.LogMessage("Auto was Canceled by Operator");
        LeaveBoardIdle();
        return Outcome::Refused;
    }
    screen_.ScrollToFirstPage();
    regs_.board.CurrentAddress = 0;
    addr_.Endereco2Adr();
    CommandChoices steps = choices;
    steps.eraseFirst = erase ? EraseFirst::Chip : EraseFirst::None;
    Outcome outcome = EraseFirstStep(steps);
    if (outcome != Outcome::Succeeded) {
        report_.LogMessage("Auto stopped: the erase did not succeed");
        LeaveBoardIdle();
        return outcome;
    }
    steps.eraseFirst = EraseFirst::None;
    steps.code = true;
    steps.data = false;
    steps.blankCheckFirst = true;
    steps.verifyAfter = true;
    outcome = Program(steps);
    LeaveBoardIdle();
    return outcome;
}

// The erase covers at least the bytes the run writes and the verify
// compares, so a verify after it finds no byte the chip held before.
Outcome ProgramCommand::EraseFirstStep(const CommandChoices& choices) {
    if (choices.eraseFirst == EraseFirst::None)
        return Outcome::Succeeded;
    const std::int32_t imageEnd = std::clamp(
        FileBytesOnChip(ctx_.buffers, ctx_.selection, choices.lane), 0, ctx_.selection.DeviceSize);
    return erase_.EraseBeforeProgramming(choices.eraseFirst, static_cast<std::uint32_t>(imageEnd),
                                         choices.lane);
}

Outcome ProgramCommand::Program(const CommandChoices& choices) {
    BoardRegisters& board = regs_.board;
    const bool alertBefore = report_.ErrorAlertRaised();
    // A voltage outside the part's datasheet range programs nothing or
    // ruins the part: refused before the first pulse.
    if (const std::string wrong = DatasheetVoltageText(ctx_.selection); !wrong.empty()) {
        report_.LogMessage("*** Programming refused: " + wrong + "; choose " +
                           std::string(VoltageOptionCaption(
                               SuggestedVoltageOption(Descriptor(ctx_.selection.Device)))) +
                           " ***");
        report_.PlaySoundEvent(Sound::Error);
        return Outcome::Refused;
    }
    if (!RangeHoldsBufferBytes(ctx_, report_, choices.lane, "Programming"))
        return Outcome::Refused;
    // An erase takes the whole chip or whole sectors, which a range is there
    // to spare.
    if (choices.eraseFirst != EraseFirst::None && ctx_.selection.Range.Set()) {
        report_.LogMessage("Erasing refused: the erase before programming takes more than the " +
                           AddressRangeText(ctx_.selection.Range, ctx_.selection.DeviceSize) +
                           "; program the range without it, or clear the range first");
        report_.PlaySoundEvent(Sound::Error);
        return Outcome::Refused;
    }
    // The erase comes once the refusals that change nothing are past: a
    // lit error alert blocks it as it blocks programming.
    if (choices.eraseFirst != EraseFirst::None) {
        if (alertBefore) {
            report_.LogMessage(
                "Erasing not started: the ERROR alert is lit; click on [ERROR] Alert to Reset the "
                "Situation first");
            return Outcome::Refused;
        }
        const Outcome erased = EraseFirstStep(choices);
        if (erased != Outcome::Succeeded) {
            report_.LogMessage("Programming not started: the erase did not succeed");
            return erased;
        }
    }
    // A ticked blank check that does not run is said so.
    if (Descriptor(ctx_.selection.Device).familyKind == DeviceFamilyKind::SerialEeprom &&
        choices.blankCheckFirst)
        report_.LogMessage(
            "Blank Check skipped: a serial EEPROM has none, each byte is written over what it "
            "holds");
    // The image is built once for the whole command: before the blank
    // check when one runs (it covers every page the image writes to),
    // otherwise once the refusals that program nothing are past. Nothing the
    // command does changes the code buffer, so the programming and the
    // verify use that same image.
    const bool blankCheck =
        Descriptor(ctx_.selection.Device).familyKind != DeviceFamilyKind::SerialEeprom &&
        choices.blankCheckFirst;
    if (blankCheck) {
        // A stop during the check has ended it as Cancelled.
        options_.BuildProgramImage(choices.lane);
        const Outcome blank = blank_.RunBlankCheck(choices, ProgrammedLength());
        // A stop, or a board that did not answer, ended the check and said
        // so. A check that found a byte lit the error alert (below); one that
        // was not available (the data area's) stops nothing.
        if (blank == Outcome::Cancelled || blank == Outcome::Refused)
            return blank;
        if (!alertBefore && report_.ErrorAlertRaised())
            return Outcome::Failed;
    }
    // A raised error alert still blocks programming until the operator
    // clears it.
    if (report_.ErrorAlertRaised()) {
        report_.LogMessage(
            "Programming not started: the ERROR alert is lit; click on [ERROR] Alert to Reset the "
            "Situation first");
        return Outcome::Refused;
    }

    if (!blankCheck)
        options_.BuildProgramImage(choices.lane);
    BeginOperation(ctx_, report_, regs_, addr_, clock_, "Programming");
    progress_.BeginRun(static_cast<std::int16_t>(ctx_.buffers.ProgramLength / 99));
    ctx_.progress.SetValue(0);
    report_.ProgramIndicatorOn();

    const Outcome routine =
        routines_.Run(Descriptor(ctx_.selection.Device).algorithm, choices.fast);

    if (StopRequested())
        return EndStoppedOperation(ctx_, report_, regs_, screen_);
    // Refused: the flash routine found the chip's identifier unsupported
    // and said so; nothing was written.
    Outcome outcome = Outcome::Refused;
    if (routine == Outcome::Failed) {
        outcome = Outcome::Failed;
    } else if (routine == Outcome::Succeeded) {
        outcome = Outcome::Succeeded;
        report_.LogMessage("Programming Device Successfull");
        report_.DataFlowIndicatorOff();
        report_.ProgramIndicatorOff();
        report_.PlaySoundEvent(Sound::Ok);
    } else if (routine == Outcome::NotAvailable) {
        outcome = Outcome::NotAvailable;
        report_.LogMessage("Device Not Supported - Status 9 - Please Report");
        report_.PlaySoundEvent(Sound::Error);
    }
    board.Reg0Value = 64;
    regs_.SetReg0();
    ctx_.progress.SetValue(0);
    // A part the flash routine turned away by its identifier got nothing to
    // verify; reading it in this row's wiring would only risk it (a 28C256
    // in the AT29C256's place sees its write enable in the addresses).
    if (routine == Outcome::Refused && choices.verifyAfter)
        report_.LogMessage("Verify left out: the chip was not programmed");
    else if (routine != Outcome::Failed && choices.verifyAfter)
        outcome = ThenOutcome(outcome, verifier_.RunVerify(choices, VerifyImage::AsBuilt));
    return outcome;
}

// Every path ends with the board idle; serial parts are left selected with
// address registers 1 and 2 at zero, where the serial routines start from,
// unless a stop ended the command: then the socket stays in full idle.
void ProgramCommand::LeaveBoardIdle() {
    BoardRegisters& board = regs_.board;
    if (Descriptor(ctx_.selection.Device).familyKind != DeviceFamilyKind::SerialEeprom ||
        StopRequested()) {
        regs_.Reset();
        return;
    }
    addr_.CEON();
    addr_.OEON();
    board.Reg1Value = 0;
    board.Reg2Value = 0;
    regs_.SetReg1();
    regs_.SetReg2();
}

}  // namespace voltrix
