#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/virtual_clock.h"

namespace voltrix::sim {

// The board's faults that make the virtual PC lose the processor:
// "preempt:mark:US" (right after each time mark), "preempt:check:US" (right
// before each deadline check) and "preempt:wait:US" (at the end of each
// wait), US in microseconds. Any number of them may be given.
inline constexpr const char* kPreemptionFaults = "preempt:mark|check|wait:US";

// Takes the preemption faults out of faults into preemption and leaves the
// chip's faults; false with error set for a preemption fault that does not
// parse.
bool TakePreemptionFaults(std::vector<std::string>& faults, Preemption& preemption,
                          std::string& error);

}  // namespace voltrix::sim
