#include <algorithm>
#include <ostream>
#include <string>

#include "app/program.h"
#include "base/device_descriptor.h"
#include "buffers/buffer_state.h"
#include "buffers/image_report.h"
#include "cli/cli_session.h"
#include "cli/command_steps.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_text.h"
#include "cli/page_text.h"
#include "cli/result_text.h"
#include "devices/programming_options.h"
#include "devices/selection_state.h"
#include "hardware/long_pulses.h"

namespace voltrix::cli {

namespace {

// " in 6.1 s" on the board's clock.
std::string InTime(const CliSession& session) {
    return " in " + SpanText(session.ElapsedSeconds(), session.virtualTime);
}

// The device view and the file commands report through the alert and
// their message boxes.
int ViewStatus(CliSession& session) {
    return session.ErrorAlertRaised() || session.platform.WarningShown() ? kExitFailed
                                                                         : kExitSucceeded;
}

// What became of the chip past the file's bytes: left as it was, or, by
// the page routines, written with FFh.
std::string RestOfChipText(const CliSession& session, std::int32_t written) {
    const std::int32_t size = session.program.selection.DeviceSize;
    if (written >= size)
        return {};
    const std::string range = AddressText(static_cast<std::uint32_t>(written), size) + " to " +
                              AddressText(static_cast<std::uint32_t>(size - 1), size);
    return WritesWholeChip(Descriptor(session.program.selection.Device))
               ? "; bytes " + range + " were written with FFh"
               : "; bytes " + range + " were left as they were";
}

// A failed blank check: the first byte that is not FFh.
void ReportNotBlank(CliSession& session) {
    const BoardRegisters& board = session.program.regs.board;
    const std::int32_t at = session.program.blank.FailingAddress();
    session.report.Json().Add("blank", false);
    // A serial part that stopped answering has no byte to name.
    if (at < 0 || at >= session.program.selection.DeviceSize) {
        session.report.Error("Blank check failed: " + session.DeviceName() +
                             " does not answer on the two-wire bus");
        return;
    }
    session.report.Json().Add("first_address", static_cast<std::int64_t>(at));
    session.report.Json().Add("found", static_cast<std::int64_t>(board.DataByte));
    session.report.Error(
        "Blank check failed at " +
        AddressText(static_cast<std::uint32_t>(at), session.program.selection.DeviceSize) + ": " +
        ByteText(board.DataByte));
}

// A failed programming routine: where the byte did not take.
// The pulses that ran long while the PC was busy: "; 3 pulses ran long ...
// longest 8.1 ms" to end the programming line with, and a long_pulses
// member in the JSON; "" when none did.
std::string LongPulsesPart(CliSession& session) {
    const LongPulses& pulses = session.program.timing.LongPulseTally();
    if (pulses.count == 0)
        return {};
    JsonObject json;
    json.Add("count", static_cast<std::int64_t>(pulses.count));
    json.Add("longest_ns", static_cast<std::int64_t>(pulses.longestNs));
    session.report.Json().Add("long_pulses", json);
    return "; " + LongPulsesText(pulses);
}

void ReportNotProgrammed(CliSession& session, const std::string& longPulses) {
    const ProgrammingReport::Failure& failure = session.program.progress.LastFailure();
    session.report.Json().Add("failed_address", static_cast<std::int64_t>(failure.address));
    session.report.Error("Programming failed at " +
                         AddressText(static_cast<std::uint32_t>(failure.address),
                                     session.program.selection.DeviceSize) +
                         ": wrote " + ByteText(failure.wrote) + ", read back " +
                         ByteText(failure.read) + longPulses);
}

bool SerialPart(const CliSession& session) {
    return Descriptor(session.program.selection.Device).familyKind ==
           DeviceFamilyKind::SerialEeprom;
}

}  // namespace

// read DEVICE FILE: reads the chip into the code buffer, then saves the
// buffer as FILE through Save Code As.
int CmdRead(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    const Outcome read = RunDeviceCommand(session, session.program.form.Read_button);
    if (read != Outcome::Succeeded) {
        ReportNotDone(session, read, "Reading");
        return ExitStatus(read);
    }
    const std::string sums =
        ImageSumsPart(session, session.program.buffers.CodeBuffer.data(),
                      DeviceImageLength(session.program.buffers, session.program.selection));
    const std::string readLine = "Read " + BytesText(session.program.buffers.CodeLength) +
                                 " from " + session.DeviceName() + InTime(session) + ", " + sums;
    session.report.Json().Add("bytes",
                              static_cast<std::int64_t>(session.program.buffers.CodeLength));
    session.platform.SetNextFileName(args[1]);
    session.program.bufferHandlers.mnuFileSaveCodeAs_Click();
    if (const int saved = ViewStatus(session); saved != kExitSucceeded) {
        session.report.Step(readLine);
        session.report.Error(session.FileText() +
                             " was not written: " + session.platform.LastWarning());
        return saved;
    }
    session.report.Result(readLine + "; saved to " + session.FileText());
    return kExitSucceeded;
}

// blank DEVICE
int CmdBlank(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    const Outcome outcome = RunDeviceCommand(session, session.program.form.Blank_button);
    if (outcome == Outcome::Succeeded) {
        session.report.Json().Add("blank", true);
        session.report.Result(session.DeviceName() +
                              " is blank: " + BytesText(session.program.selection.DeviceSize) +
                              " of FFh" + InTime(session));
    } else if (outcome == Outcome::Failed) {
        ReportNotBlank(session);
    } else {
        ReportNotDone(session, outcome, "Blank check");
    }
    return ExitStatus(outcome);
}

// verify DEVICE FILE
int CmdVerify(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    if (!OpenCode(session, args[1]))
        return kExitFailed;
    const Outcome outcome = RunDeviceCommand(session, session.program.form.Verify_button);
    if (outcome == Outcome::Succeeded) {
        const auto length = static_cast<std::int64_t>(VerifyExpectation(session).size());
        session.report.Json().Add("differing_bytes", static_cast<std::int64_t>(0));
        session.report.Json().AddRaw("mismatches", "[]");
        session.report.Result(session.DeviceName() + " matches " + session.FileText() + ": " +
                              BytesText(length) + " verified" + InTime(session));
    } else if (outcome == Outcome::Failed) {
        ReportDifferences(session, VerifyExpectation(session));
    } else {
        ReportNotDone(session, outcome, "Verify");
    }
    return ExitStatus(outcome);
}

// program DEVICE FILE: --blank-check ticks the blank check first; the
// verify after it is ticked unless --no-verify, and a run without it says
// so last. A cancelled safety question refuses the command.
int CmdProgram(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    if (!OpenCode(session, args[1]))
        return kExitFailed;
    // A voltage outside the part's datasheet range is refused before the
    // question, naming the option that gives the datasheet's.
    if (const std::string wrong = DatasheetVoltageText(session.program.selection); !wrong.empty()) {
        std::string volts(VoltageOptionCaption(
            SuggestedVoltageOption(Descriptor(session.program.selection.Device))));
        volts.pop_back();
        session.report.Error("Programming refused: " + wrong + "; --voltage " + volts +
                             " selects the datasheet's: the chip was not changed");
        return kExitFailed;
    }
    MainForm& f = session.program.form;
    f.CheckBlankPriorProgramming.Value = session.options.blankCheck ? 1 : 0;
    const bool verify = !session.options.noVerify;
    f.VerifyAfterProgramming.Value = verify ? 1 : 0;
    const State& s = session.program.s;
    session.platform.SetQuestion("Program " + session.DeviceName() + " from " + session.FileText() +
                                 " (" + BytesText(session.program.buffers.CodeLength) + ")?");
    const Outcome outcome = RunDeviceCommand(session, f.Program_button);
    // Whether a blank check ran: a serial EEPROM has none.
    session.report.Json().Add("blank_check", session.options.blankCheck && !SerialPart(session));
    session.report.Json().Add("verify", verify);
    const std::string& step = s.OperationName;
    const std::string longPulses = LongPulsesPart(session);
    const std::int32_t written = FileBytesOnChip(session.program.buffers, session.program.selection,
                                                 session.program.deviceCommands.Choices().lane);
    if (outcome == Outcome::Succeeded) {
        // The check before programming covers the pages the file writes; a
        // serial EEPROM has none.
        if (session.options.blankCheck && SerialPart(session))
            session.report.Step(
                "Blank check skipped: a serial EEPROM has none, each byte is written over what "
                "it holds");
        else if (session.options.blankCheck)
            session.report.Step("Blank check passed");
        session.report.Json().Add("bytes", static_cast<std::int64_t>(written));
        session.report.Result("Programmed " + BytesText(written) + " into " + session.DeviceName() +
                              (verify ? " and verified them" : "") + InTime(session) +
                              RestOfChipText(session, written) + longPulses);
        if (!verify)
            session.report.Result(
                "voltrix-cli: programmed, NOT verified (--no-verify): the chip "
                "was not read back and compared with the file");
    } else if (outcome == Outcome::Failed && step == "Blank check") {
        ReportNotBlank(session);
    } else if (outcome == Outcome::Failed && step == "Verifying") {
        session.report.Step("Programmed " + BytesText(written) + " into " + session.DeviceName() +
                            RestOfChipText(session, written) + longPulses);
        ReportDifferences(session, VerifyExpectation(session));
    } else if (outcome == Outcome::Failed && session.program.progress.ProgramFailed()) {
        ReportNotProgrammed(session, longPulses);
    } else {
        ReportNotDone(session, outcome, "Programming");
    }
    return ExitStatus(outcome);
}

// sum DEVICE FILE: the sums of the image FILE gives a chip of DEVICE, with
// no board needed.
int CmdSum(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    if (!OpenCode(session, args[1]))
        return kExitFailed;
    const std::size_t length =
        DeviceImageLength(session.program.buffers, session.program.selection);
    session.report.Result(
        "Image of " + BytesText(static_cast<std::int64_t>(length)) + " for " +
        session.DeviceName() + ": " +
        ImageSumsPart(session, session.program.buffers.CodeBuffer.data(), length));
    return kExitSucceeded;
}

// show DEVICE [PAGE|ADDRESS] [--length N]: the device view's pages, read
// from the chip.
int CmdShow(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    MainForm& f = session.program.form;
    const auto size = static_cast<std::uint32_t>(std::max(0, session.program.selection.DeviceSize));
    ByteRange range;
    if (const std::string why =
            ParseRange(args.size() > 1 ? args[1] : std::string(), session.options.length, size,
                       static_cast<int>(size / 256) - 1, range);
        !why.empty()) {
        session.report.Error(why);
        return kExitUsage;
    }
    // The device view reads parallel parts only; a serial part has no page
    // to show, and an empty one is no result.
    if (!ShowsDeviceContents(Descriptor(session.program.selection.Device))) {
        ReportNotDone(session, Outcome::NotAvailable, "Showing the device");
        return kExitFailed;
    }
    if (!Click(session, f.Display_button))
        return kExitFailed;
    // The view reads the chip again whenever the page changes.
    std::vector<std::uint8_t> chip(size, 0xFF);
    std::string pageText;
    const int last = static_cast<int>((range.address + range.length - 1) / 256);
    for (int page = range.page; page <= last && ViewStatus(session) == kExitSucceeded; ++page) {
        if (f.VScroll1.Value() != page)
            f.VScroll1.SetValue(page);
        // A chip smaller than a page (the 24C01's 128 bytes) fills only its part.
        const auto from = static_cast<std::uint32_t>(page) * 256;
        std::copy_n(session.program.deviceView.DevicePage(),
                    std::min<std::uint32_t>(256, size - from), chip.begin() + from);
        pageText = f.BufferDisplay.Text();
    }
    if (const int viewed = ViewStatus(session); viewed != kExitSucceeded) {
        ReportNotDone(session, Outcome::Refused, "Showing " + session.DeviceName());
        return viewed;
    }
    ShowRange(session, chip.data(), size, range, pageText);
    return kExitSucceeded;
}

}  // namespace voltrix::cli
