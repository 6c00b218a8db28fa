#include "app/window_command.h"

#include "app/program.h"
#include "app/progress_status.h"
#include "base/clock.h"
#include "base/stop_request.h"

namespace voltrix {

void RunWindowCommand(Program& program, ProgressStatus& status, Clock& clock, bool onVirtualBoard,
                      bool& commandDone, const std::function<void()>& event) {
    // An old stop (a click that came as the last command ended) never
    // stops this one; a signal's request stays, since it ends the program.
    if (StopSignal() == 0)
        ClearStopRequest();
    program.formProgress.ClearOperationName();
    commandDone = false;
    status.BeginCommand(onVirtualBoard, program.selection.DeviceSize);
    event();
    commandDone = true;
    program.bufferHandlers.UpdateMenus();
    // What the command leaves behind (the page shown after a read) is no
    // longer the operation's progress: the progress text ends first.
    status.EndCommand(program.lastCommand.CommandOutcome, clock.MonotonicNs(), StopRequested());
}

}  // namespace voltrix
