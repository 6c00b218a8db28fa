#include <ostream>
#include <string>

#include "cli/cli_session.h"
#include "cli/command_steps.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/result_text.h"

namespace voltrix::cli {

// erase DEVICE: the Erase Flsh button (an X28C256 is programmed with FFh),
// after the same question program asks.
int CmdErase(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    CommandButton& button = session.program.form.EraseFlash_button;
    if (!button.Enabled || !button.Visible) {
        session.report.Error("erase is not possible for " + session.DeviceName());
        return kExitFailed;
    }
    // Without a board the command is refused as it stands, unasked.
    if (BoardAnswers(session) &&
        !session.platform.Confirm("Erase every byte of " + session.DeviceName() + "?")) {
        session.report.Error("Erasing cancelled: the chip was not changed");
        return kExitFailed;
    }
    const Outcome outcome = RunDeviceCommand(session, button);
    if (outcome == Outcome::Succeeded)
        session.report.Result("Erased " + session.DeviceName() + " in " +
                              SpanText(session.ElapsedSeconds(), session.virtualTime));
    else
        ReportNotDone(session, outcome, "Erasing");
    return ExitStatus(outcome);
}

// id DEVICE: the Show Flash Code ID# menu entry.
int CmdId(CliSession& session, const std::vector<std::string>& args) {
    if (const int status = session.SelectDevice(args[0]); status != 0)
        return status;
    MenuItem& entry = session.program.form.menuFlashShowCodeID;
    if (!entry.Enabled || !entry.Visible) {
        session.err << "voltrix-cli: " << entry.Caption << " is not enabled for this device\n";
        return 1;
    }
    entry.PerformClick();
    return ExitStatus(session.program.s.CommandOutcome);
}

}  // namespace voltrix::cli
