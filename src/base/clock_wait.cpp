#include "base/clock_wait.h"

#include <chrono>
#include <thread>

#include "base/clock.h"

namespace voltrix {

namespace {

// The part of a long wait left to spinning: more than the scheduler's
// usual oversleep on a desktop kernel.
constexpr std::uint64_t kSpinTailNs = 1'000'000;

}  // namespace

void WaitOnClock(Clock& clock, std::uint64_t ns) {
    if (ns == 0)
        return;
    const std::uint64_t deadline = clock.MonotonicNs() + ns;
    if (ns >= kSpinBelowNs)
        std::this_thread::sleep_for(std::chrono::nanoseconds(ns - kSpinTailNs));
    while (clock.MonotonicNs() < deadline) {
    }
}

}  // namespace voltrix
