#pragma once

#include <string>

#include "base/outcome.h"

namespace voltrix {

// What the last device command (read, blank check, verify, program, erase,
// identify) came to, as the roof's handlers return it to the front ends.
// Written by the roof's command handlers only; the subsystems below never
// see it.
struct LastCommand {
    Outcome CommandOutcome = Outcome::Succeeded;
    // Why the chip made the command refuse, in a sentence, when it was the
    // reason. Written through the reporter's RefuseCommand; cleared before a
    // command starts.
    Refusal RefusalKind = Refusal::None;
    std::string RefusalReason;
};

}  // namespace voltrix
