#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

using Lines = std::vector<std::string>;

struct OutcomeCase {
    const char* name;
    std::vector<std::string> faults;
    const char* deviceName;  // overrides the selected row; "" keeps it
    MsgAnswer answer;        // to "Program the Device?"
    bool blankCheck, verifyAfter;
    Lines lines;
    Lines sounds;
    bool errorLit;
    std::uint64_t pulses;
};

// The Program command's outcomes on a 27C256 with a two-byte image.
const OutcomeCase kOutcomes[] = {
    {"cancelled",
     {},
     "",
     MsgAnswer::Cancel,
     true,
     true,
     {"Programming Button Pressed", "Programming was Canceled by Operator"},
     {},
     false,
     0},
    {"blank check failed",
     {"not-erased"},
     "",
     MsgAnswer::Ok,
     true,
     true,
     {"Programming Button Pressed", "Checking Device for BLANK (Erased)... Wait",
      "Device IS NOT BLANK (ERASED)", "Address: 0 ][ Device Data: 0",
      "Click on [ERROR] alert to Reset the Situation"},
     {"error.wav"},
     true,
     0},
    {"programmed, verify after",
     {},
     "",
     MsgAnswer::Ok,
     false,
     true,
     {"Programming Button Pressed", "Programming Started... Wait ",
      "Programming Device Successfull", "Verify Function Started... Wait",
      "Device Contents MATCHES with Buffer Contents"},
     {"ok.wav", "ok.wav"},
     false,
     2},
    {"programmed, blank check first",
     {},
     "",
     MsgAnswer::Ok,
     true,
     false,
     {"Programming Button Pressed", "Checking Device for BLANK (Erased)... Wait",
      "Device IS BLANK (ERASED)", "Checked bytes 0h to 7FFFh, the whole device",
      "Programming Started... Wait ", "Programming Device Successfull"},
     {"ok.wav", "ok.wav"},
     false,
     2},
    // The OTP row has no routine; the verify after still runs (and finds
    // the untouched chip different from the image).
    {"no routine",
     {},
     "Eeprom Catalyst CAT28C257",
     MsgAnswer::Ok,
     false,
     true,
     {"Programming Button Pressed", "Device Not Supported - Status 9 - Please Report",
      "Verify Function Started... Wait", std::string(50, '*'),
      "Device Memory DOES NOT VERIFY with Buffer Contents",
      "Address: 0 ][ Buffer Data: 12 ][ Device Data: FF",
      "Click on [ERROR] Alert to Reset the Situation"},
     {"error.wav", "error.wav"},
     true,
     0},
};

TEST(ProgramCommandTest, OutcomesOfTheProgramCommand) {
    for (const OutcomeCase& c : kOutcomes) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert("27C256", c.faults);
        t.Select("Eprom 27C256");
        if (*c.deviceName)
            t.program.selection.Device = FindDescriptor(c.deviceName)->key;
        std::vector<std::uint8_t> image(32768, 0xFF);
        image[0] = 0x12;
        image[1] = 0x34;
        t.LoadCode(image);
        MainForm& f = t.program.form;
        f.CheckBlankPriorProgramming.Value = c.blankCheck ? 1 : 0;
        f.VerifyAfterProgramming.Value = c.verifyAfter ? 1 : 0;
        t.platform.messageBoxAnswers.push_back(c.answer);
        t.program.deviceCommands.Program_button_Click();

        ASSERT_FALSE(t.platform.messageBoxes.empty());
        const auto& question = t.platform.messageBoxes.front();
        EXPECT_EQ(question.text.rfind("Program the Device?\n", 0), 0u) << question.text;
        EXPECT_EQ(question.title, "Safety Question");
        EXPECT_EQ(question.buttons, MsgButtons::OkCancel);
        EXPECT_EQ(question.icon, MsgIcon::Question);
        EXPECT_EQ(question.defaultButton, 2);
        EXPECT_EQ(t.LogLines(), c.lines);
        EXPECT_EQ(t.Sounds(), c.sounds);
        EXPECT_EQ(t.ErrorLit(), c.errorLit);
        EXPECT_EQ(chip->PulseCount(), c.pulses);
        // Every path leaves the board idle: chip disabled, outputs off, no VPP.
        EXPECT_EQ(t.board.Latch(0), 0x40);
        EXPECT_EQ(t.board.Latch(3) & 0xC0, 0xC0);
    }
}

TEST(ProgramCommandTest, BothCodeAndDataProgramCodeThenShowThePlaceholder) {
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert("27C256");
    t.Select("Eprom 27C256");
    std::vector<std::uint8_t> image(32768, 0xFF);
    image[7] = 0;
    t.LoadCode(image);
    t.program.form.CheckData.Value = 1;
    t.program.deviceCommands.Program_button_Click();
    ASSERT_EQ(t.platform.messageBoxes.size(), 2u);
    EXPECT_EQ(t.platform.messageBoxes[1].text, "Please Write A90S2313 Program Data Routine");
    EXPECT_EQ(chip->Contents()[7], 0);
}

TEST(ProgramCommandTest, SafetyQuestionNamesDeviceFileSizeAndSums) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<std::uint8_t> image;
        const char* expected;
    };
    const Case cases[] = {
        // The sums are those of the image the chip receives, as the log
        // line of the load gives them: here the file and zeros after it.
        {"short file loaded",
         "/images/boot.bin",
         {0x01, 0x02, 0xFF},
         "Program the Device?\n\nDevice: Eprom 27C256\nFile: /images/boot.bin\nSize: 3 bytes\n"
         "Image of 32768 bytes - Sum: 0102h  CRC-32: 2B14D07Bh"},
        // The buffer of a read or an erase has no file behind it.
        {"no file", "", std::vector<std::uint8_t>(32768, 0xFF),
         "Program the Device?\n\nDevice: Eprom 27C256\nFile: (none)\n"
         "Size: 32768 bytes\nImage of 32768 bytes - Sum: 8000h  CRC-32: 1B43EABDh"},
    };
    for (const Case& c : cases) {
        test::BoardProgram t;
        t.Insert("27C256");
        t.Select("Eprom 27C256");
        t.LoadCode(c.image);
        t.program.buffers.CodeFileName = c.file;
        t.platform.messageBoxAnswers.push_back(MsgAnswer::Cancel);
        t.program.deviceCommands.Program_button_Click();
        ASSERT_FALSE(t.platform.messageBoxes.empty()) << c.name;
        EXPECT_EQ(t.platform.messageBoxes.front().text, c.expected) << c.name;
        EXPECT_EQ(t.platform.messageBoxes.front().defaultButton, 2) << c.name;
    }
}

// Programming stops only where the error alert is lit, and every stop says
// so: a blank check that is not available (the data area's, with Data
// ticked as a restored setup can leave it) lets the code be programmed; an
// alert lit before the command blocks it with a line.
TEST(ProgramCommandTest, OnlyALitAlertStopsProgrammingAndItIsSaid) {
    struct Case {
        const char* name;
        bool alertFirst;
        const char* line;
        bool programs;
    };
    const Case cases[] = {
        {"the data area's blank check is not available", false, "Programming Device Successfull",
         true},
        {"an alert lit before", true,
         "Programming not started: the ERROR alert is lit; click on [ERROR] Alert to Reset the "
         "Situation first",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert("27C256");
        t.Select("Eprom 27C256");
        std::vector<std::uint8_t> image(32768, 0xFF);
        image[7] = 0;
        t.LoadCode(image);
        t.program.form.CheckData.Value = 1;
        t.program.form.CheckBlankPriorProgramming.Value = 1;
        if (c.alertFirst)
            t.program.report.RaiseErrorAlert();
        t.program.deviceCommands.Program_button_Click();
        const Lines lines = t.LogLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        EXPECT_EQ(chip->Contents()[7], c.programs ? 0x00 : 0xFF);
    }
}

}  // namespace
}  // namespace voltrix
