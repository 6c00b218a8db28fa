#pragma once

#include <functional>

namespace voltrix {

class Clock;
class Program;
class ProgressStatus;

// The steps both windows take around one command of the operator's: an
// old stop request cleared (a signal's stays, since it ends the program),
// the progress text begun and ended, the menus brought up to date.
// commandDone is false while the command's own work runs, and true from
// its end on, while the window still paints what it left behind.
void RunWindowCommand(Program& program, ProgressStatus& status, Clock& clock, bool onVirtualBoard,
                      bool& commandDone, const std::function<void()>& event);

}  // namespace voltrix
