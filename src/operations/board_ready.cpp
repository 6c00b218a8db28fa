#include "operations/board_ready.h"

#include <string>

#include "app/platform.h"
#include "app/reporting.h"
#include "app/state.h"
#include "hardware/port_io.h"

namespace voltrix {

namespace {

constexpr const char* kTitle = "No Programmer Board";

// Models 4, 5 and 6 are found by the port search or the port/model file,
// or forced by the operator from the Setup menu.
bool KnownModel(std::int16_t model) {
    return model >= 4 && model <= 6;
}

}  // namespace

bool BoardReady(Context& ctx, Reporting& report, const char* command) {
    std::string why;
    if (std::string problem = ctx.port.AccessProblem(); !problem.empty()) {
        // The backend's sentence goes in parentheses, so its own full stop goes.
        if (problem.back() == '.')
            problem.pop_back();
        why = std::string(command) + " refused: the LPT port cannot be reached (" + problem +
              "). Give your user access to the port (add it to group lp and log in again), "
              "then click Test LPT Ports.";
    } else if (!KnownModel(ctx.s.HardwareModel)) {
        why = std::string(command) +
              " refused: no VOLTRIX board was found on the LPT ports. Connect and power the "
              "board, then click Test LPT Ports (or force its model in the Setup menu).";
    } else {
        return true;
    }
    report.LogMessage(why);
    ctx.platform.MessageBox(why, kTitle, MsgButtons::Ok, MsgIcon::Exclamation, 1);
    return false;
}

}  // namespace voltrix
