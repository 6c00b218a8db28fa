#pragma once

#include <cstdint>

#include "base/byte_lane.h"

namespace voltrix {

struct BufferState;

// Builds the image the program command burns into a chip of deviceSize
// bytes from the code buffer: its first deviceSize bytes, or one lane of its
// first 2 x deviceSize bytes (the high byte of each word sits at the odd
// address). Sets ProgramLength to deviceSize.
void BuildProgramImage(BufferState& buffers, std::int32_t deviceSize, ByteLane lane);

}  // namespace voltrix
