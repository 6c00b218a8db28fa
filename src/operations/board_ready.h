#pragma once

#include "base/context.h"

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
// regs are the program's registers, whose shadows and tables the probe uses.
bool BoardReady(Context& ctx, Registers& regs, Reporter& report, const char* command);

}  // namespace voltrix
