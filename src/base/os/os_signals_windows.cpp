#include <windows.h>

#include <csignal>

#include "base/os/os_signals.h"
#include "base/stop_request.h"

namespace voltrix::os {

namespace {

// Windows has no SIGTERM or SIGHUP for a console program; closing the
// console, logging off and shutting down arrive as control events instead.
// They count as SIGTERM, Ctrl-C and Ctrl-Break as SIGINT.
constexpr int kSigTerm = 15;

BOOL WINAPI RaiseStop(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            RequestStop(SIGINT);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            RequestStop(kSigTerm);
            // The system ends the process once this handler returns (or
            // after about 5 s): wait here, on the handler's own thread, so
            // the operation can reach its next byte, idle the board and
            // let the program exit on its own.
            ::Sleep(4000);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void InstallStopHandlers() {
    ::SetConsoleCtrlHandler(RaiseStop, TRUE);
}

const char* StopSignalName(int signalNumber) {
    switch (signalNumber) {
        case SIGINT:
            return "SIGINT";
        case kSigTerm:
            return "SIGTERM";
        default:
            return nullptr;
    }
}

}  // namespace voltrix::os
