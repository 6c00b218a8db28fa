#pragma once

namespace voltrix {

struct State;
struct MainForm;
class Platform;
class PortIo;
class Progress;
struct BufferState;
struct SelectionState;

// What every subsystem works on: the shared state record, the model of the
// main window, the world outside, the LPT port and the progress count of a
// long operation.
struct Context {
    State& s;
    MainForm& form;
    Platform& platform;
    PortIo& port;
    Progress& progress;
    BufferState& buffers;
    SelectionState& selection;
};

}  // namespace voltrix
