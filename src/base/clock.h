#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "base/clock_wait.h"

namespace voltrix {

// Calendar time as the program shows it; from the real clock, or the
// virtual one when the virtual board runs.
struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// What a reading of the monotonic clock is for: a time mark that a
// minimum is counted from (taken after the write that makes the edge), or
// the check of a deadline before the read it decides on. Where the virtual
// board runs, its PC can be made to lose the processor right after each
// mark or right before each check.
enum class ClockReading { Mark, Check };

// Time and waits: the pauses and pulses of the programming algorithms, the
// deadlines of erase and write cycles, and the time stamps of the log.
// Where the virtual board runs, its clock stands in: waits advance it at
// once, and the board sees them.
class Clock {
  public:
    virtual ~Clock() = default;

    // Blocking pause of at least ms milliseconds.
    virtual void Sleep(int ms) = 0;
    // Monotonic time in nanoseconds from an arbitrary origin: the steady
    // clock, or the virtual board's clock when that board runs.
    virtual std::uint64_t MonotonicNs() {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
    // MonotonicNs() for the given purpose.
    virtual std::uint64_t ReadingNs(ClockReading) { return MonotonicNs(); }
    // Waits at least ns nanoseconds of MonotonicNs() time: spins for short
    // waits, sleeps for long ones. Where the clock is virtual, the wait
    // advances it instead.
    virtual void WaitNs(std::uint64_t ns) { WaitOnClock(*this, ns); }
    virtual DateTime Now() = 0;
    // The time of day and the short date in the user's own format.
    virtual std::string TimeOfDayText() = 0;
    virtual std::string ShortDateText() = 0;
};

}  // namespace voltrix
