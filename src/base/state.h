#pragma once

#include <cstdint>
#include <string>

#include "base/outcome.h"

namespace voltrix {

// The short record that stays shared: what the board search found and why
// the chip made the last device command refuse. Each field names its one writer; the
// buffers, the selection and the board registers are records of their own
// subsystems. Field names and widths are the program's documented ones.
struct State {
    // The programmer board in use: its model (4, 5 or 6; 0 while none is
    // known), its LPT data port and the port a search or the port/model file
    // found it on. Written by hardware/ only (the detector, the port/model
    // file, Registers::ForgetBoard). Its register shadows, address bytes and
    // tables are the board-register record that Registers holds.
    std::int16_t HardwareModel = 0;
    std::int16_t PortBase = 0;
    std::int16_t FoundPort = 0;

    // Why the last device command was refused, in a sentence, when the chip
    // was the reason (see Refusal). Written by operations/ only; a front end
    // clears both before it starts a command.
    Refusal RefusalKind = Refusal::None;
    std::string RefusalReason;
};

}  // namespace voltrix
