#include "front/stop_signals.h"

#include <csignal>

#include "base/os/os_signals.h"
#include "base/stop_request.h"

namespace voltrix {

void InstallStopSignals() {
    os::InstallStopHandlers();
}

int StopExitStatus() {
    const int signalNumber = StopSignal();
    return 128 + (signalNumber > 0 ? signalNumber : SIGINT);
}

const char* StopSignalName() {
    const char* name = os::StopSignalName(StopSignal());
    return name != nullptr ? name : "stop";
}

}  // namespace voltrix
