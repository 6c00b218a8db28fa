#include <cstdint>
#include <ostream>
#include <string>

#include "app/number_text.h"
#include "buffers/checksums.h"
#include "buffers/image_report.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/page_text.h"

namespace voltrix::cli {

namespace {

// Selects the device the way the window does; a usage problem or an entry
// that is not available ends the command with that status.
bool Select(CliSession& session, const std::string& device, int& status) {
    status = session.SelectDevice(device);
    return status == 0;
}

// Loads FILE into the code buffer through the Open Code command. A refused
// file (its message box carries a warning icon) fails the command.
bool OpenCode(CliSession& session, const std::string& file) {
    session.platform.SetNextFileName(file);
    session.program.files.mnuFileOpenCode_Click();
    if (session.platform.WarningShown() || session.program.s.CodeBufferLoaded != 1) {
        if (const std::uint32_t base = session.program.files.RefusedFileOffsetHint(); base != 0)
            session.err << "voltrix-cli: the records lie outside the device; try --offset 0x"
                        << HexText(base) << "\n";
        return false;
    }
    // A size that differs from the chip's is worth a word where scripts look.
    if (const std::string fit = CodeFileFitText(session.program.s); !fit.empty())
        session.err << "voltrix-cli: " << fit << "\n";
    return true;
}

// Clicks a command button as the operator would; a disabled button is said
// so and fails the command.
bool Click(CliSession& session, CommandButton& button) {
    if (!button.Enabled || !button.Visible) {
        session.err << "voltrix-cli: " << button.Caption << " is not enabled now\n";
        return false;
    }
    button.PerformClick();
    return true;
}

// Clicks a device command's button and gives the status its outcome gives.
int RunDeviceCommand(CliSession& session, CommandButton& button) {
    if (!Click(session, button))
        return kExitFailed;
    return ExitStatus(session.program.s.CommandOutcome);
}

// The device view and the file commands report through the alert and
// their message boxes.
int ViewStatus(CliSession& session) {
    return session.ErrorAlertRaised() || session.platform.WarningShown() ? kExitFailed
                                                                         : kExitSucceeded;
}

}  // namespace

// read DEVICE FILE: reads the chip into the code buffer, then saves the
// buffer as FILE through Save Code As.
int CmdRead(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    if (const int read = RunDeviceCommand(session, session.program.form.Read_button); read != 0)
        return read;
    session.platform.SetNextFileName(args[1]);
    session.program.files.mnuFileSaveCodeAs_Click();
    return ViewStatus(session);
}

// blank DEVICE
int CmdBlank(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    return RunDeviceCommand(session, session.program.form.Blank_button);
}

// verify DEVICE FILE
int CmdVerify(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    if (!OpenCode(session, args[1]))
        return kExitFailed;
    return RunDeviceCommand(session, session.program.form.Verify_button);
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
    MainForm& f = session.program.form;
    f.CheckBlankPriorProgramming.Value = session.options.blankCheck ? 1 : 0;
    f.VerifyAfterProgramming.Value = session.options.noVerify ? 0 : 1;
    status = RunDeviceCommand(session, f.Program_button);
    if (status == kExitSucceeded && session.options.noVerify)
        session.out << "voltrix-cli: programmed, NOT verified (--no-verify): the chip was not "
                       "read back and compared with the file\n";
    return status;
}

// sum DEVICE FILE: the sums of the image FILE gives a chip of DEVICE, with
// no board needed.
int CmdSum(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    if (!OpenCode(session, args[1]))
        return 1;
    const State& s = session.program.s;
    session.out << ImageSumsText(ComputeImageSums(s.CodeBuffer.data(), DeviceImageLength(s)))
                << "\n";
    return 0;
}

// show DEVICE [PAGE]: the device view's page text, read from the chip.
int CmdShow(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    MainForm& f = session.program.form;
    int page = 0;
    if (args.size() > 1 && (!ParsePage(args[1], page) || page > f.VScroll1.Max)) {
        session.err << "voltrix-cli: PAGE must be 0.." << f.VScroll1.Max << "\n";
        return 2;
    }
    if (!Click(session, f.Display_button))
        return 1;
    // The view reads the chip again whenever the page changes.
    f.VScroll1.SetValue(page);
    session.out << PageLines(f.BufferDisplay.Text()) << "\n";
    return ViewStatus(session);
}

}  // namespace voltrix::cli
