#include <ostream>

#include "cli/cli_session.h"
#include "cli/commands.h"

namespace voltrix::cli {

// Searches the three ports as the TestPort button does. The log lines are
// echoed as they come; the hardware label closes the output.
int CmdDetect(CliSession& session, const std::vector<std::string>&) {
    Program& program = session.program;
    program.detector.TestHardware_button_Click();
    session.out << program.form.VoltrixHardwareFound.Caption << "\n";
    const State& s = program.s;
    const bool found = s.HardwareModel >= 4 && s.HardwareModel <= 6 && s.FoundPort > 0;
    return found ? 0 : 1;
}

}  // namespace voltrix::cli
