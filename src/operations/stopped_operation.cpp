#include "operations/stopped_operation.h"

#include "base/progress.h"
#include "base/reporter.h"
#include "base/state.h"
#include "hardware/registers.h"
#include "operations/command_screen.h"

namespace voltrix {

Outcome EndStoppedOperation(Context& ctx, Reporter& report, Registers& regs,
                            CommandScreen& screen) {
    regs.Reset();
    report.DataFlowIndicatorOff();
    report.ProgramIndicatorOff();
    ctx.progress.SetValue(0);
    screen.ShowStatus("");
    report.LogMessage(kOperationStoppedMessage);
    // Some reads end here with no handler to name their outcome: a device
    // page read on a scroll of the view, the command line's second read
    // after a failed verify. The command's outcome says Cancelled for them
    // too.
    ctx.s.CommandOutcome = Outcome::Cancelled;
    return Outcome::Cancelled;
}

}  // namespace voltrix
