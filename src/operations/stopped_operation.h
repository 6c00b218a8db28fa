#pragma once

#include "base/context.h"
#include "base/outcome.h"

namespace voltrix {

class CommandScreen;
class Registers;
class Reporter;

// The log line of an operation that a stop request ended.
inline constexpr const char* kOperationStoppedMessage =
    "Operation Stopped - Board Reset to Idle (no VPP, outputs off)";

// Ends a device operation that a stop request (a signal, or the window's
// Stop) cut short at a byte or page: the board goes to its idle state at
// once, so no programming voltage stays on a pin and nothing drives the
// chip's data lines; the indicators and the progress go out, the status
// bar clears, the log says so and the command's outcome is Cancelled. No error alert: nothing went
// wrong. Returns Outcome::Cancelled, for the caller to return.
Outcome EndStoppedOperation(Context& ctx, Reporter& report, Registers& regs, CommandScreen& screen);

}  // namespace voltrix
