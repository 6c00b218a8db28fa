#include <csignal>
#include <initializer_list>

#include "base/os/os_signals.h"
#include "base/stop_request.h"

namespace voltrix::os {

namespace {

extern "C" void RaiseStop(int signalNumber) {
    RequestStop(signalNumber);
}

}  // namespace

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = RaiseStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read or wait returns EINTR
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
    // A file that grows past the process's size limit would end the run at
    // once, its temporary file left behind; ignored, the write fails with
    // EFBIG ("File too large"), and the save reports it and cleans up.
    signal(SIGXFSZ, SIG_IGN);
}

const char* StopSignalName(int signalNumber) {
    switch (signalNumber) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return nullptr;
    }
}

}  // namespace voltrix::os
