#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/outcome.h"

namespace voltrix {

inline constexpr std::int32_t kDevicePageSize = 257;

// The shared state record: every procedure reads and writes these fields
// directly. Field names and widths are the program's documented ones.
struct State {
    State();

    // The programmer board in use: its model (4, 5 or 6; 0 while none is
    // known), its LPT data port and the port a search or the port/model file
    // found it on. Written by hardware/ only (the detector, the port/model
    // file, Registers::ForgetBoard). Its register shadows, address bytes and
    // tables are the board-register record that Registers holds.
    std::int16_t HardwareModel = 0;
    std::int16_t PortBase = 0;
    std::int16_t FoundPort = 0;

    // The page of the chip the device view read last.
    std::vector<std::uint8_t> DevicePage;

    // Operation bookkeeping.
    // The outcome of the last device command (read, blank check, verify,
    // program, erase, identify); front ends report from it.
    Outcome CommandOutcome = Outcome::Succeeded;
    // What the running device operation is doing ("Reading", "Programming",
    // ...), for the front ends' progress text; each operation names itself
    // when it starts and the front end clears it before a command.
    std::string OperationName;

    // Texts set at start.
    std::string NewLine;
};

}  // namespace voltrix
