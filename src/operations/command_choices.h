#pragma once

#include <cstdint>

#include "base/byte_lane.h"

namespace voltrix {

// What programming erases first: nothing, the whole chip, or the sectors
// that hold the bytes the run writes and verifies.
enum class EraseFirst { None, Chip, Sectors };

// What an erase covered: the whole chip, or sectors firstSector ..
// lastSector, addresses start .. end - 1.
struct ErasedSpan {
    bool wholeChip = true;
    int firstSector = -1;
    int lastSector = -1;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

// What the operator chose for a device command: the areas, the steps around
// programming, the lane and the speed. The roof reads them from the window;
// the operations take them as they are given.
struct CommandChoices {
    bool code = false;             // the code area
    bool data = false;             // the data area of the microcontroller
    bool blankCheckFirst = false;  // blank check before programming
    bool verifyAfter = false;      // verify after programming
    ByteLane lane = ByteLane::Both;
    // How far the speed slider sits from its fast end: the milliseconds it
    // adds to the pauses of the flash routines.
    int speedGapMs = 0;
    // Each chip cycle in the fewest port accesses that keep its datasheet
    // times, instead of the exact register sequences.
    bool fast = false;
    // The erase before programming.
    EraseFirst eraseFirst = EraseFirst::None;
};

}  // namespace voltrix
