#pragma once

namespace voltrix {

// The one cancel mechanism of the program. A signal handler, the window's
// Stop button or a test raises it; every byte and page walk checks it and
// ends at the next byte or page, leaving the board in its safe idle state.
// Lock-free and async-signal-safe: raising it only stores to an atomic.
void RequestStop(int signalNumber = 0);
bool StopRequested();
// The signal that raised the request, 0 for a Stop from the window or a test.
int StopSignal();
// How many requests arrived since the last clear; a second one from a
// signal means "exit now".
int StopRequestCount();
// Called when a command starts, so an old request never stops a new command.
void ClearStopRequest();

}  // namespace voltrix
