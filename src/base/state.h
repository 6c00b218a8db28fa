#pragma once

#include <cstdint>

namespace voltrix {

// The short record that stays shared: what the board search found. Each
// field names its one writer; the buffers, the selection, the board
// registers and what the last command came to are records of their own. Field names and widths are
// the program's documented ones.
struct State {
    // The programmer board in use: its model (4, 5 or 6; 0 while none is
    // known), its LPT data port and the port a search or the port/model file
    // found it on. Written by hardware/ only (the detector, the port/model
    // file, Registers::ForgetBoard). Its register shadows, address bytes and
    // tables are the board-register record that Registers holds.
    std::int16_t HardwareModel = 0;
    std::int16_t PortBase = 0;
    std::int16_t FoundPort = 0;
};

}  // namespace voltrix
