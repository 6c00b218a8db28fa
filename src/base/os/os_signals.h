#pragma once

namespace voltrix::os {

// Routes the system's requests to stop the program into the one stop
// request (base/stop_request.h), under the signal number they stand for.
// POSIX: SIGINT, SIGTERM and SIGHUP, handled without restarting blocked
// calls, so a question asked on the terminal or a wait returns at once;
// SIGXFSZ is ignored, so a save past the file-size limit fails as a save.
// Windows: the console's Ctrl-C and Ctrl-Break (SIGINT) and its close,
// log-off and shut-down events (SIGTERM).
void InstallStopHandlers();

// The name of a stop signal the handlers raise ("SIGINT"), nullptr for any
// other number.
const char* StopSignalName(int signalNumber);

}  // namespace voltrix::os
