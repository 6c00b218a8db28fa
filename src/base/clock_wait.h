#pragma once

#include <cstdint>

namespace voltrix {

class Clock;

// Waits until ns nanoseconds have passed on the clock's monotonic time.
// Short waits spin on the clock (a sleep's wake-up latency is tens of
// microseconds, longer than a programming pulse); long ones sleep for all
// but the last stretch and spin the rest, so they end on time, never early.
void WaitOnClock(Clock& clock, std::uint64_t ns);

// Waits shorter than this spin on the clock.
inline constexpr std::uint64_t kSpinBelowNs = 2'000'000;

}  // namespace voltrix
