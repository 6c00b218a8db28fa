#pragma once

#include "base/byte_lane.h"

namespace voltrix {

struct Context;
class Reporter;

// A range that holds none of the buffer's bytes for the chip gives a
// program or a verify nothing to do, which would pass for success: it is
// logged as such and the command refused before the chip is touched. True
// when there is something to do (always without a range).
bool RangeHoldsBufferBytes(const Context& ctx, Reporter& report, ByteLane lane,
                           const char* command);

}  // namespace voltrix
