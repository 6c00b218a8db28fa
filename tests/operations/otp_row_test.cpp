#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/flash_test_support.h"

namespace voltrix {
namespace {

// The one-time programmable 27C080 is the windowed part without its
// window: the same die, pin-out and programming, so its row programs a
// virtual 27C080 and reads it back.
TEST(OtpRowTest, RoundTripOnA27C080) {
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert("27C080");
    ASSERT_NE(chip, nullptr);
    t.Select("Eprom 27C080 OTP");
    const auto image = test::RandomBytes(1024 * 1024, 0x080);
    t.LoadCode(image);
    t.program.form.CheckCode.Value = 1;
    t.program.form.VerifyAfterProgramming.Value = 1;
    t.program.deviceCommands.Program_button_Click();
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Succeeded);
    EXPECT_TRUE(test::Logged(t.LogLines(), "Device Contents MATCHES with Buffer Contents"));
    EXPECT_TRUE(chip->Contents() == image);
}

}  // namespace
}  // namespace voltrix
