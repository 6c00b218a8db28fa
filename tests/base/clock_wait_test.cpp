#include "base/clock_wait.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/fake_platform.h"

namespace voltrix {
namespace {

// A clock that moves on by a fixed step every time it is read, as a spin
// on a real clock sees it move; nothing here ever sleeps.
class SteppingClock : public test::FakeClock<> {
  public:
    explicit SteppingClock(std::uint64_t stepNs) : stepNs_(stepNs) {}
    std::uint64_t MonotonicNs() override {
        ++reads;
        clockNs += stepNs_;
        return clockNs;
    }
    int reads = 0;

  private:
    std::uint64_t stepNs_;
};

TEST(ClockWaitTest, ShortWaitsSpinUntilTheClockHasPassedThemNeverEarly) {
    struct Case {
        const char* name;
        std::uint64_t stepNs;
        std::uint64_t waitNs;
    };
    const Case cases[] = {
        {"a programming pulse on a fine clock", 10, 100'000},
        {"a wait shorter than one step", 1'000, 120},
        {"a wait of whole steps", 50, 150},
        {"just under the sleeping threshold", 100'000, kSpinBelowNs - 1},
    };
    for (const Case& c : cases) {
        SteppingClock clock(c.stepNs);
        WaitOnClock(clock, c.waitNs);
        // The first read sets the start; the wait may end up to one step late.
        const std::uint64_t waited = clock.clockNs - c.stepNs;
        EXPECT_GE(waited, c.waitNs) << c.name;
        EXPECT_LT(waited, c.waitNs + c.stepNs) << c.name;
    }
}

TEST(ClockWaitTest, NoWaitDoesNotReadTheClock) {
    SteppingClock clock(10);
    WaitOnClock(clock, 0);
    EXPECT_EQ(clock.reads, 0);
}

TEST(ClockWaitTest, TheClockRolesOwnWaitWaitsOnItsOwnTime) {
    SteppingClock clock(25);
    clock.Clock::WaitNs(1'000);
    EXPECT_GE(clock.clockNs - 25, 1'000u);
    EXPECT_LT(clock.clockNs - 25, 1'025u);
    EXPECT_EQ(clock.waitedNs, 0u);  // not the fake's own wait
}

}  // namespace
}  // namespace voltrix
