#include "app/window_program.h"

#include "app/program.h"

namespace voltrix {

void PrepareForWindow(Program& program, bool fastSequences) {
    // A flash whose identifier is not the selected row's: the operator is
    // asked before it is programmed or erased.
    program.flashId.askOnMismatch = true;
    // A voltage outside the part's datasheet range: the operator is offered
    // the datasheet's before programming.
    program.deviceCommands.offerVoltageSwitch = true;
    program.form.FastSequences.Value = fastSequences ? 1 : 0;
}

}  // namespace voltrix
