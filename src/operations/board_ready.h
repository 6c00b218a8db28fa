#pragma once

#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"

namespace voltrix {

class Registers;
class Reporter;

// Whether a board can answer a device command. Without port access, or
// with no board of a known model found, every status read returns what the
// lines float to: a read would fill the buffer with it, a blank check or a
// verify would judge a chip nobody looked at. The board must also still
// answer on its port (a forced model, a board unplugged since it was
// found). When it cannot, the command is
// refused with a log line and a message box that say why and what to do,
// and false is returned. command names the refused command ("Read").
// regs are the program's registers, whose shadows and tables the probe uses;
// the probe is timed on clock and the refusal asked through dialogs.
bool BoardReady(Context& ctx, Clock& clock, Dialogs& dialogs, Registers& regs, Reporter& report,
                const char* command);

}  // namespace voltrix
