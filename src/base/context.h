#pragma once

namespace voltrix {

struct State;
class Platform;
class PortIo;
class Progress;
struct BufferState;
struct SelectionState;

// What every subsystem works on: the short shared state record, the world
// outside, the LPT port, the progress count of a long operation, and the
// records the buffers and the device selection own. The window model is
// not here: only the roof sees it.
struct Context {
    State& s;
    Platform& platform;
    PortIo& port;
    Progress& progress;
    BufferState& buffers;
    SelectionState& selection;
};

}  // namespace voltrix
