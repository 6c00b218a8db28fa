#pragma once

namespace voltrix {

struct State;
class PortIo;
class Progress;
struct BufferState;
struct SelectionState;

// What every subsystem works on: the short shared state record, the LPT
// port, the progress count of a long operation, and the records the buffers
// and the device selection own. The window model is not here: only the roof
// sees it. Nor is the world outside: each subsystem takes the roles of it
// that it uses (the Clock, the Dialogs, ...), handed over by the
// composition root.
struct Context {
    State& s;
    PortIo& port;
    Progress& progress;
    BufferState& buffers;
    SelectionState& selection;
};

}  // namespace voltrix
