/*
 * Winds down a stopped operation in one fixed sequence; it never tests for the stop itself, so
 * callers check first.
 */
#include "operations/stopped_operation.h"

#include "base/progress.h"
#include "base/reporter.h"
#include "base/state.h"
#include "hardware/registers.h"
#include "operations/command_screen.h"

namespace voltrix {

Outcome EndStoppedOperation(Context& ctx, Reporter& report, Registers& regs,
                            CommandScreen& screen) {
    // Comes first so the pins are released before any screen or log work.
    regs.Reset();
    report.DataFlowIndicatorOff();
    report.ProgramIndicatorOff();
    ctx.progress.SetValue(0);
    screen.ShowStatus("");
    report.LogMessage(kOperationStoppedMessage);
    return Outcome::Cancelled;
}

}  // namespace voltrix
