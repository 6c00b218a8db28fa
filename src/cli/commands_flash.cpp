#include <ostream>
#include <string>

#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_status.h"

namespace voltrix::cli {

// erase DEVICE: the Erase Flsh button (an X28C256 is programmed with FFh).
int CmdErase(CliSession& session, const std::vector<std::string>& args) {
    if (const int status = session.SelectDevice(args[0]); status != 0)
        return status;
    CommandButton& button = session.program.form.EraseFlash_button;
    if (!button.Enabled || !button.Visible) {
        session.err << "voltrix-cli: " << button.Caption << " is not enabled for this device\n";
        return 1;
    }
    button.PerformClick();
    return ExitStatus(session.program.s.CommandOutcome);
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
