#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "sim/eprom_chip.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

struct ChoicesCase {
    const char* name;
    std::int16_t code, data, blankFirst, verifyAfter;
    int laneOption;  // HiLow_button: 0 both, 1 hi byte, 2 low byte
    int slider;
    CommandChoices expected;
};

// The handlers hand the operations what the controls say, as values.
const ChoicesCase kChoices[] = {
    {"code, both lanes, fastest",
     1,
     0,
     0,
     0,
     0,
     20,
     {true, false, false, false, ByteLane::Both, 0}},
    {"blank check and verify around programming",
     1,
     0,
     1,
     1,
     0,
     18,
     {true, false, true, true, ByteLane::Both, 2}},
    {"high byte lane", 1, 0, 0, 0, 1, 10, {true, false, false, false, ByteLane::High, 10}},
    {"low byte lane, slowest", 1, 0, 0, 0, 2, 0, {true, false, false, false, ByteLane::Low, 20}},
    {"data area only", 0, 1, 0, 0, 0, 20, {false, true, false, false, ByteLane::Both, 0}},
};

TEST(DeviceCommandHandlersTest, ChoicesFollowTheControls) {
    for (const ChoicesCase& c : kChoices) {
        test::BoardProgram t;
        MainForm& f = t.program.form;
        f.CheckCode.Value = c.code;
        f.CheckData.Value = c.data;
        f.CheckBlankPriorProgramming.Value = c.blankFirst;
        f.VerifyAfterProgramming.Value = c.verifyAfter;
        f.HiLow_button.SetValue(c.laneOption, true);
        f.Slider1.SetValue(c.slider);
        const CommandChoices got = t.program.deviceCommands.Choices();
        EXPECT_EQ(got.code, c.expected.code) << c.name;
        EXPECT_EQ(got.data, c.expected.data) << c.name;
        EXPECT_EQ(got.blankCheckFirst, c.expected.blankCheckFirst) << c.name;
        EXPECT_EQ(got.verifyAfter, c.expected.verifyAfter) << c.name;
        EXPECT_EQ(got.lane, c.expected.lane) << c.name;
        EXPECT_EQ(got.speedGapMs, c.expected.speedGapMs) << c.name;
        // The flash command sequences pause by the slider's gap as it moves.
        EXPECT_EQ(t.program.flashCommands.SpeedGap(), c.expected.speedGapMs) << c.name;
    }
}

// The read takes its areas from the caller, whatever the boxes say; the
// commands a filled buffer allows are the roof's to give.
TEST(DeviceCommandHandlersTest, TheReadTakesItsAreasAsGivenAndLeavesTheWindowToTheRoof) {
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert("27C256");
    t.Select("Eprom 27C256");
    chip->Contents() = test::RandomBytes(chip->Size(), 3);
    t.program.buffers.CodeLength = static_cast<std::int32_t>(chip->Size());
    MainForm& f = t.program.form;
    f.CheckCode.Value = 0;
    f.Program_button.Enabled = false;

    CommandChoices choices;
    choices.code = true;
    const ReadResult read = t.program.deviceReader.RunRead(choices);
    EXPECT_EQ(read.outcome, Outcome::Succeeded);
    EXPECT_TRUE(read.codeRead);
    EXPECT_TRUE(std::equal(chip->Contents().begin(), chip->Contents().end(),
                           t.program.buffers.CodeBuffer.begin()));
    EXPECT_FALSE(f.Program_button.Enabled) << "the operation does not touch the buttons";
}

struct ReadButtonCase {
    const char* name;
    std::int16_t codeBox;
    bool enabled;  // the commands a filled buffer allows
};

const ReadButtonCase kReadButton[] = {
    {"a complete read gives them", 1, true},
    {"a refused read leaves them", 0, false},
};

TEST(DeviceCommandHandlersTest, TheReadButtonGivesTheCommandsOfAFilledBufferAfterACompleteRead) {
    for (const ReadButtonCase& c : kReadButton) {
        test::BoardProgram t;
        t.Insert("27C256");
        t.Select("Eprom 27C256");
        t.program.buffers.CodeLength = 32768;
        MainForm& f = t.program.form;
        for (Control* control : std::initializer_list<Control*>{
                 &f.Verify_button, &f.menuVerifyCode, &f.Program_button, &f.menuProgramCode,
                 &f.Erase_button, &f.menuEraseCode, &f.mnuFileSaveCodeAs})
            control->Enabled = false;
        f.FileNameCodeSums.Caption = "";
        f.CheckCode.Value = c.codeBox;
        t.program.deviceCommands.Read_button_Click();

        EXPECT_EQ(t.program.lastCommand.CommandOutcome,
                  c.enabled ? Outcome::Succeeded : Outcome::Refused)
            << c.name;
        for (const Control* control : std::initializer_list<const Control*>{
                 &f.Verify_button, &f.menuVerifyCode, &f.Program_button, &f.menuProgramCode,
                 &f.Erase_button, &f.menuEraseCode, &f.mnuFileSaveCodeAs})
            EXPECT_EQ(control->Enabled, c.enabled) << c.name;
        EXPECT_EQ(f.FileNameCodeSums.Caption.rfind("Read from Eprom 27C256: ", 0) == 0, c.enabled)
            << c.name << ": " << f.FileNameCodeSums.Caption;
    }
}

// A 2732A left at 12.5 V (as a setup stored before its row chose 21 V
// restores it): Program offers the datasheet's 21 V. Declined, the run is
// refused before the first pulse; taken, the option switches and the chip
// programs.
TEST(DeviceCommandHandlersTest, ProgramOffersTheDatasheetVoltage) {
    struct Case {
        MsgAnswer answer;
        int chosenAfter;
        Outcome outcome;
        const char* logLine;
    };
    const Case cases[] = {
        {MsgAnswer::No, 1, Outcome::Refused,
         "*** Programming refused: 2732A: datasheet VPP 21 V; 12.5 V selected; choose 21V ***"},
        {MsgAnswer::Yes, 2, Outcome::Succeeded, "Programming Device Successfull"},
    };
    for (const Case& c : cases) {
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert("2732A");
        t.Select("Eprom 2732A");
        t.program.form.Voltage_button.SetValue(1, true);
        t.LoadCode(std::vector<std::uint8_t>(4096, 0x5A));
        t.program.deviceCommands.offerVoltageSwitch = true;
        t.platform.messageBoxAnswers = {c.answer, MsgAnswer::Ok};
        t.program.deviceCommands.Program_button_Click();
        ASSERT_FALSE(t.platform.messageBoxes.empty());
        EXPECT_EQ(t.platform.messageBoxes[0].text,
                  "2732A: datasheet VPP 21 V; 12.5 V selected.\n\nSwitch to 21V before "
                  "programming?");
        EXPECT_EQ(t.program.form.Voltage_button.Chosen(), c.chosenAfter);
        EXPECT_EQ(t.program.lastCommand.CommandOutcome, c.outcome);
        const auto lines = t.LogLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end()) << c.logLine;
        EXPECT_EQ(chip->Contents()[0], c.outcome == Outcome::Succeeded ? 0x5A : 0xFF);
        EXPECT_EQ(chip->PulseCount() > 0, c.outcome == Outcome::Succeeded);
    }
}

}  // namespace
}  // namespace voltrix
