#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/stop_request.h"
#include "operations/stopped_operation.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

// A stop request that arrives in the middle of a device command, at the
// command's pauseth pause (a Refresh or a Sleep: where a signal handler's
// flag would be seen in a real run).
struct StopCase {
    const char* name;
    const char* chip;
    const char* entry;
    std::int32_t codeBytes;  // 0: no code loaded; random bytes, or FFh for a verify
    std::function<void(MainForm&)> command;
    int pause;
    const char* notLogged;  // the line a completed command would have logged
};

class StopMidCommandTest : public ::testing::TestWithParam<StopCase> {
  protected:
    void TearDown() override { ClearStopRequest(); }
};

TEST_P(StopMidCommandTest, EndsWithTheBoardIdleAndTheCommandCancelled) {
    const StopCase& c = GetParam();
    test::BoardProgram t;
    t.Insert(c.chip);
    t.SelectAtDatasheetVoltage(c.entry);
    const bool verify = std::string(c.name).find("Verify") == 0;
    if (c.codeBytes > 0)
        t.LoadCode(verify ? std::vector<std::uint8_t>(static_cast<std::size_t>(c.codeBytes), 0xFF)
                          : test::RandomBytes(static_cast<std::size_t>(c.codeBytes), 11));
    t.ClearLog();
    int pauses = 0;
    t.platform.onPause = [&] {
        if (++pauses == c.pause)
            RequestStop(SIGINT);
    };

    c.command(t.program.form);

    ASSERT_TRUE(StopRequested()) << c.name << ": the command ended before the stop";
    const std::vector<std::string> log = t.LogLines();
    ASSERT_FALSE(log.empty()) << c.name;
    EXPECT_EQ(log.back(), kOperationStoppedMessage) << c.name;
    for (const std::string& line : log)
        EXPECT_NE(line, c.notLogged) << c.name;
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Cancelled) << c.name;
    EXPECT_FALSE(t.ErrorLit()) << c.name << ": a stop is not an error";
    // Idle: no programming voltage on any pin, outputs and chip disabled,
    // register 4 off the data lines.
    EXPECT_EQ(t.board.Latch(0), 0x40) << c.name;
    EXPECT_EQ(t.board.Latch(3) & 0xC0, 0xC0) << c.name;
    EXPECT_EQ(t.program.form.ProgressBar1.Value, 0) << c.name;
}

void Program(MainForm& f) {
    f.Program_button.Click();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StopMidCommandTest,
    ::testing::Values(
        StopCase{"Read27C256", "27C256", "Eprom 27C256", 0,
                 [](MainForm& f) { f.Read_button.Click(); }, 5, "32768 bytes Read from Device"},
        StopCase{"Blank27C512", "27C512", "Eprom 27C512", 0,
                 [](MainForm& f) { f.Blank_button.Click(); }, 9, "Device IS BLANK (ERASED)"},
        StopCase{"Verify27C256", "27C256", "Eprom 27C256", 32768,
                 [](MainForm& f) { f.Verify_button.Click(); }, 4,
                 "Device Memory DOES NOT VERIFY with Buffer Contents"},
        StopCase{"Program27C080", "27C080", "Eprom 27C080", 1048576, Program, 20,
                 "Programming Device Successfull"},
        StopCase{"Program27C256", "27C256", "Eprom 27C256", 32768, Program, 10,
                 "Programming Device Successfull"},
        StopCase{"Program2732A", "2732A", "Eprom 2732A", 4096, Program, 40,
                 "Programming Device Successfull"},
        StopCase{"Program28C256", "X28C256", "Eeprom XICOR X28C256", 32768, Program, 30,
                 "XICOR 28C256 Programmed Sucessfully"},
        StopCase{"Program24C16", "24C16", "Eeprom 24C16 Serial (8 pins)", 2048, Program, 30,
                 "Programming Device Successfull"},
        StopCase{"Read24C16", "24C16", "Eeprom 24C16 Serial (8 pins)", 0,
                 [](MainForm& f) { f.Read_button.Click(); }, 2, "2048 bytes Read from Device"},
        StopCase{"Show27C256", "27C256", "Eprom 27C256", 0,
                 [](MainForm& f) { f.Display_button.Click(); }, 1, ""}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

// With the stop raised during the blank check that comes first, nothing is
// programmed: the chip stays blank and the verify after never runs.
TEST(StopBeforeProgrammingTest, AStopInThePriorBlankCheckProgramsNothing) {
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert("27C256");
    ASSERT_NE(chip, nullptr);
    t.Select("Eprom 27C256");
    t.LoadCode(std::vector<std::uint8_t>(32768, 0x00));
    t.program.form.CheckBlankPriorProgramming.Value = 1;
    t.program.form.VerifyAfterProgramming.Value = 1;
    int pauses = 0;
    t.platform.onPause = [&] {
        if (++pauses == 3)
            RequestStop(SIGTERM);
    };
    t.program.form.Program_button.Click();
    ClearStopRequest();
    for (std::uint8_t byte : chip->Contents())
        ASSERT_EQ(byte, 0xFF);
    const std::vector<std::string> log = t.LogLines();
    EXPECT_EQ(log.back(), kOperationStoppedMessage);
    for (const std::string& line : log)
        EXPECT_NE(line, "Verify Function Started... Wait");
    EXPECT_EQ(t.board.Latch(0), 0x40);
}

}  // namespace
}  // namespace voltrix
