#pragma once

#include "base/outcome.h"

namespace voltrix {

// What the last device command (read, blank check, verify, program, erase,
// identify) came to, as the roof's handlers return it to the front ends.
// Written by the roof's command handlers only; the subsystems below never
// see it.
struct LastCommand {
    Outcome CommandOutcome = Outcome::Succeeded;
};

}  // namespace voltrix
