#pragma once

namespace voltrix {

// Routes SIGINT, SIGTERM and SIGHUP into the program's one stop request:
// the handler only raises it (an atomic store, async-signal-safe), and the
// running operation ends at its next byte or page with the board idle.
// Blocking calls are not restarted after the signal, so a question asked on
// the terminal or a wait returns at once instead of holding the stop up.
// SIGXFSZ is ignored: a save past the file-size limit fails as a save.
void InstallStopSignals();

// The exit status of a program ended by a stop: 128 + the signal's number
// (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP); a stop without a
// signal (the window's Stop) counts as SIGINT, the operator's interrupt.
int StopExitStatus();

// The signal's name for messages ("SIGINT"), or "stop" for none.
const char* StopSignalName();

}  // namespace voltrix
