#include <cstdio>
#include <ostream>

#include "app/program.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/result_text.h"

namespace voltrix::cli {

// Searches the three ports as the TestPort button does, and says what it
// found.
int CmdDetect(CliSession& session, const std::vector<std::string>&) {
    Program& program = session.program;
    program.hardwarePanel.TestHardware_button_Click();
    const State& s = program.s;
    const bool found = s.HardwareModel >= 4 && s.HardwareModel <= 6 && s.FoundPort > 0;
    if (!found) {
        const std::string problem = program.ctx.port.AccessProblem();
        session.report.Error(problem.empty() ? NoBoardText() : NoPortAccessText(problem));
        return kExitFailed;
    }
    char port[16];
    std::snprintf(port, sizeof port, "%Xh", static_cast<unsigned>(s.FoundPort));
    session.report.Json().Add("model", static_cast<int>(s.HardwareModel));
    session.report.Json().Add("port", port);
    session.report.Result("Found a model " + std::to_string(s.HardwareModel) + " board on " + port);
    return kExitSucceeded;
}

}  // namespace voltrix::cli
