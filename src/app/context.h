#pragma once

namespace voltrix {

struct State;
struct MainForm;
class Platform;
class PortIo;

// What every subsystem works on: the shared state record, the model of the
// main window, the world outside and the LPT port.
struct Context {
    State& s;
    MainForm& form;
    Platform& platform;
    PortIo& port;
};

}  // namespace voltrix
