#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form_choices.h"
#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "support/board_program.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

struct SpeedCase {
    const char* name;
    std::int32_t settle, pulse, extraPulse;
    int position;
    std::int32_t portSettle, programPulse, extraPulseCount;
};

const SpeedCase kSpeedCases[] = {
    {"2764 at start position", 50, 20000, 100000, 18, 102, 40002, 200002},
    {"2764 slow end uses pulse factor", 50, 20000, 100000, 5, 300002, 300002, 1500002},
    {"fastest position", 5, 100, 500, 20, 2, 2, 2},
    {"27C256 at position 9", 5, 100, 500, 9, 1102, 1102, 5502},
    {"27C256 at position 10", 5, 100, 500, 10, 52, 1002, 5002},
    {"27C801 at position 0", 2, 50, 250, 0, 1002, 1002, 5002},
};

TEST(ProgrammingOptionsTest, ApplyProgramSpeedComputesLoopCounts) {
    for (const SpeedCase& c : kSpeedCases) {
        test::StartedProgram t;
        t.program.selection.SettleFactor = c.settle;
        t.program.selection.PulseFactor = c.pulse;
        t.program.selection.ExtraPulseFactor = c.extraPulse;
        t.program.form.Slider1.SetValue(c.position);
        t.program.options.ApplyProgramSpeed(SpeedOf(t.program.form));
        EXPECT_EQ(t.program.selection.PortSettleCount, c.portSettle) << c.name;
        EXPECT_EQ(t.program.selection.ProgramPulseCount, c.programPulse) << c.name;
        EXPECT_EQ(t.program.selection.ExtraPulseCount, c.extraPulseCount) << c.name;
    }
}

TEST(ProgrammingOptionsTest, MovingTheSliderLogsRecomputesAndPlaysSlide) {
    test::StartedProgram t;
    t.Select("Eprom 2764");
    t.ClearLog();
    t.platform.sounds.clear();
    t.program.form.Slider1.SetValue(5);
    EXPECT_EQ(t.LogLines(), std::vector<std::string>{"Program Speed Slider set to: 5"});
    EXPECT_EQ(t.program.selection.PortSettleCount, 300002);
    EXPECT_EQ(t.platform.sounds, std::vector<std::string>{"./slide.wav"});
}

struct VoltageCase {
    int index;
    std::int16_t voltage;
    const char* logLine;  // nullptr: nothing logged
};

const VoltageCase kVoltageCases[] = {
    {0, 7, nullptr},
    {1, 12, "Most Common Programming Voltage Selected: 12.5 Volts!!!"},
    {2, 21, "BE CAREFULL!!! You just Selected Programming Voltage as 21 Volts!!!"},
    {3, 25, "BE CAREFULL!!! You just Selected Programming Voltage as 25 Volts!!!"},
};

TEST(ProgrammingOptionsTest, VoltageOptionsSetTheVoltageAndWarn) {
    for (const VoltageCase& c : kVoltageCases) {
        test::StartedProgram t;
        t.program.selection.ProgrammingVoltage = 7;
        t.program.form.Voltage_button.SetValue(c.index, true);
        EXPECT_EQ(t.program.selection.ProgrammingVoltage, c.voltage) << "option " << c.index;
        const std::vector<std::string> expected =
            c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{};
        EXPECT_EQ(t.LogLines(), expected) << "option " << c.index;
    }
}

struct LaneCase {
    const char* name;
    int lane;
    std::int32_t length;
    int firstSource;  // image[k] = buffer[firstSource + 2k] (or + k for both)
    int stride;
};

const LaneCase kLanes[] = {
    {"Both", 0, 4096, 0, 1},
    // A lane of a 4096-byte chip comes from the first 8192 buffer bytes.
    {"Hi Byte takes the odd bytes", 1, 4096, 1, 2},
    {"Low Byte takes the even bytes", 2, 4096, 0, 2},
};

TEST(ProgrammingOptionsTest, BuildProgramImageCopiesTheChosenLane) {
    for (const LaneCase& c : kLanes) {
        SCOPED_TRACE(c.name);
        test::StartedProgram t;
        t.Select("Eprom 2732A");
        for (std::size_t n = 0; n < 8192; ++n)
            t.program.buffers.CodeBuffer[n] = static_cast<std::uint8_t>(n * 7);
        std::fill(t.program.buffers.ProgramImage.begin(), t.program.buffers.ProgramImage.end(),
                  std::uint8_t{0xA5});
        t.program.buffers.CodeLength = 10;  // a short file still gives a full-size image
        t.program.form.HiLow_button.SetValue(c.lane, true);
        t.program.options.BuildProgramImage(LaneOfOption(t.program.form.HiLow_button.Chosen()));
        EXPECT_EQ(t.program.buffers.ProgramLength, c.length);
        for (int k = 0; k < c.length; ++k) {
            ASSERT_EQ(t.program.buffers.ProgramImage[static_cast<std::size_t>(k)],
                      t.program.buffers
                          .CodeBuffer[static_cast<std::size_t>(c.firstSource + k * c.stride)])
                << "image byte " << k;
        }
        // Beyond the lane's bytes the image keeps what it held.
        EXPECT_EQ(t.program.buffers.ProgramImage[static_cast<std::size_t>(c.length)], 0xA5);
    }
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

struct DatasheetVoltageCase {
    const char* name;
    int model;
    const char* entry;
    int option;                      // Voltage_button index
    std::vector<std::string> lines;  // logged after the option's own line
};

const char kModel4Line[] =
    "This board model (4) does not take the voltage from the program: 21 V selected, the board "
    "applies its own VPP";

const DatasheetVoltageCase kDatasheetVoltages[] = {
    {"2732A at 12.5 V", 6, "Eprom 2732A", 1, {"2732A: datasheet VPP 21 V; 12.5 V selected"}},
    {"2732A at 21 V", 6, "Eprom 2732A", 2, {}},
    {"2764A at 25 V", 5, "Eprom 2764", 3, {"2764: datasheet VPP 12.5 V; 25 V selected"}},
    {"2732 at 25 V", 6, "Eprom 2732", 3, {}},
    {"27C256 at 12.5 V", 6, "Eprom 27C256", 1, {}},
    {"2732A at 21 V on model 4", 4, "Eprom 2732A", 2, {kModel4Line}},
    {"2732 at 21 V on model 4",
     4,
     "Eprom 2732",
     2,
     {"2732: datasheet VPP 25 V; 21 V selected", kModel4Line}},
    {"2732B at 12.5 V on model 4", 4, "Eprom 2732B", 1, {}},
};

// The selected voltage is set against the row's datasheet, and against what
// the board can apply: in the log at the choice and in the safety question.
TEST(ProgrammingOptionsTest, AVoltageOutsideTheDatasheetOrTheBoardIsSaid) {
    for (const DatasheetVoltageCase& c : kDatasheetVoltages) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t(c.model);
        t.Select(c.entry);
        t.ClearLog();
        t.program.options.Voltage_button_Click(c.option);
        std::vector<std::string> logged = t.LogLines();
        ASSERT_FALSE(logged.empty());
        logged.erase(logged.begin());
        EXPECT_EQ(logged, c.lines);

        t.LoadCode(std::vector<std::uint8_t>(16, 0xFF));
        t.platform.messageBoxAnswers.push_back(MsgAnswer::Cancel);
        t.program.form.Program_button.Click();
        ASSERT_FALSE(t.platform.messageBoxes.empty());
        const std::string& question = t.platform.messageBoxes.back().text;
        for (const std::string& line : c.lines)
            EXPECT_NE(question.find(line), std::string::npos) << question;
        if (c.lines.empty()) {
            EXPECT_EQ(question.find("VPP"), std::string::npos) << question;
        }
    }
}

}  // namespace
}  // namespace voltrix
