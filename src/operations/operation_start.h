#pragma once

#include "base/clock.h"
#include "base/context.h"

namespace voltrix {

class Addressing;
class Registers;
class Reporter;

// The start the read, the blank check, the verify and the programming
// share: the operation names itself (the stage the front ends show,
// "Reading"), the data-flow lamp lights, the board goes to its idle state
// with the first address on the chip's pins, and the socket is given 500 ms
// to settle before the first cycle.
void BeginOperation(Context& ctx, Reporter& report, Registers& regs, Addressing& addr, Clock& clock,
                    const char* name);

}  // namespace voltrix
