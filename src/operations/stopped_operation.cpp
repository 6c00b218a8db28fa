#include "operations/stopped_operation.h"

#include "app/main_form.h"
#include "base/reporter.h"
#include "base/state.h"
#include "hardware/registers.h"

namespace voltrix {

Outcome EndStoppedOperation(Context& ctx, Reporter& report, Registers& regs) {
    regs.Reset();
    report.DataFlowIndicatorOff();
    report.ProgramIndicatorOff();
    ctx.form.ProgressBar1.Value = 0;
    ctx.form.sbStatusBar.SimpleText = "";
    report.LogMessage(kOperationStoppedMessage);
    ctx.s.CommandOutcome = Outcome::Cancelled;
    return Outcome::Cancelled;
}

}  // namespace voltrix
