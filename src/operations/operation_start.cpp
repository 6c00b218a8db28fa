#include "operations/operation_start.h"

#include "base/progress.h"
#include "base/reporter.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {

constexpr int kSettleMs = 500;

}  // namespace

void BeginOperation(Context& ctx, Reporter& report, Registers& regs, Addressing& addr, Clock& clock,
                    const char* name) {
    ctx.progress.NameOperation(name);
    report.DataFlowIndicatorOn();
    // Reset leaves the address at 0 and its parts composed for it.
    regs.Reset();
    addr.SETADR();
    clock.Sleep(kSettleMs);
}

}  // namespace voltrix
