#include "base/progress_meter.h"

#include <gtest/gtest.h>

namespace voltrix {
namespace {

constexpr std::uint64_t kSecond = 1000000000ull;

TEST(ProgressMeterTest, EstimatesRemainingTimeFromStepsSoFar) {
    ProgressMeter meter;
    meter.Start("Programming", 5 * kSecond);
    ProgressSnapshot none = meter.Update(5 * kSecond, 0, 100, 0);
    EXPECT_LT(none.remainingSeconds, 0) << "no estimate before the first step";

    ProgressSnapshot quarter = meter.Update(7 * kSecond, 25, 100, 0x2000);
    EXPECT_EQ(quarter.percent, 25);
    EXPECT_EQ(quarter.address, 0x2000);
    EXPECT_DOUBLE_EQ(quarter.elapsedSeconds, 2.0);
    EXPECT_DOUBLE_EQ(quarter.remainingSeconds, 6.0);

    ProgressSnapshot done = meter.Finish(13 * kSecond);
    EXPECT_EQ(done.percent, 100);
    EXPECT_DOUBLE_EQ(done.elapsedSeconds, 8.0);
    EXPECT_FALSE(meter.Running());
}

TEST(ProgressMeterTest, ValuePastMaxCountsAsFull) {
    ProgressMeter meter;
    meter.Start("Reading", 0);
    EXPECT_EQ(meter.Update(kSecond, 150, 100, 0).percent, 100);
}

TEST(ProgressMeterTest, DurationText) {
    EXPECT_EQ(ProgressMeter::DurationText(7.6), "7.60s");
    EXPECT_EQ(ProgressMeter::DurationText(187.0), "3:07");
    EXPECT_EQ(ProgressMeter::DurationText(3723.0), "1:02:03");
    EXPECT_EQ(ProgressMeter::DurationText(-1.0), "--");
}

}  // namespace
}  // namespace voltrix
