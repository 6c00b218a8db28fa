/*
 * Checks what the operator sees when a blank check, verify or programming run fails, with
 * successful runs beside them for contrast. Faults or direct changes to the chip's contents create
 * a known wrong byte, and the tests compare the complete log, in order, along with the error
 * alert, the sound played and the state of the buttons. Because whole logs are compared, an added,
 * missing or reworded line fails the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/board_program.h"

namespace voltrix {
namespace {

using Lines = std::vector<std::string>;

struct NotBlankCase {
    const char* name;
    // A stuck fault names an address, a bit and the value that bit reads. On an erased byte, bit 7
    // at 0 gives 7Fh, bit 0 gives FEh and bit 1 gives FDh. The last row lists the higher address
    // first, so the order of the faults cannot decide which one is reported.
    std::vector<std::string> faults;
    const char* reportLine;
};

// A 27C512 with bytes that are not FFh: the check names the first one.
const NotBlankCase kNotBlank[] = {
    {"byte 7Fh at 1A0h", {"stuck:0x1A0:7:0"}, "Address: 1A0 ][ Device Data: 7F"},
    {"00h at address 0", {"not-erased"}, "Address: 0 ][ Device Data: 0"},
    {"only the last byte", {"stuck:0xFFFF:0:0"}, "Address: FFFF ][ Device Data: FE"},
    {"two bytes, first in address order",
     {"stuck:0x300:0:0", "stuck:0x200:1:0"},
     "Address: 200 ][ Device Data: FD"},
};

TEST(FailureReportTest, BlankCheckReportsTheFirstNonBlankByte) {
    for (const NotBlankCase& c : kNotBlank) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert("27C512", c.faults);
        t.Select("Eprom 27C512");
        t.program.deviceCommands.Blank_button_Click();
        EXPECT_EQ(t.LogLines(), (Lines{"Checking Device for BLANK (Erased)... Wait",
                                       "Device IS NOT BLANK (ERASED)", c.reportLine,
                                       "Click on [ERROR] alert to Reset the Situation"}));
        EXPECT_TRUE(t.ErrorLit());
        // The Read button is disabled while the error alert is lit.
        EXPECT_FALSE(t.program.form.Read_button.Enabled);
        EXPECT_EQ(t.Sounds(), Lines{"error.wav"});
    }
}

TEST(FailureReportTest, ErasedChipIsReportedBlank) {
    test::BoardProgram t;
    t.Insert("27C512");
    t.Select("Eprom 27C512");
    t.program.deviceCommands.Blank_button_Click();
    EXPECT_EQ(t.LogLines(),
              (Lines{"Checking Device for BLANK (Erased)... Wait", "Device IS BLANK (ERASED)",
                     "Checked bytes 0h to FFFFh, the whole device"}));
    EXPECT_FALSE(t.ErrorLit());
    EXPECT_EQ(t.Sounds(), Lines{"ok.wav"});
}

TEST(FailureReportTest, VerifyReportsTheFirstMismatch) {
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert("27C256");
    t.Select("Eprom 27C256");
    std::vector<std::uint8_t> image(32768, 0xFF);
    image[0x10] = 0x3C;
    // A second difference, since the chip holds FFh here; the log must still name address 10h
    // alone.
    image[0x20] = 0x00;
    t.LoadCode(image);
    chip->Contents()[0x10] = 0x0C;
    t.program.deviceCommands.Verify_button_Click();
    // Values in the log are hex without leading zeros, so 0Ch prints as C.
    EXPECT_EQ(t.LogLines(), (Lines{"Verify Function Started... Wait", std::string(50, '*'),
                                   "Device Memory DOES NOT VERIFY with Buffer Contents",
                                   "Address: 10 ][ Buffer Data: 3C ][ Device Data: C",
                                   "Click on [ERROR] Alert to Reset the Situation"}));
    EXPECT_TRUE(t.ErrorLit());
    EXPECT_EQ(t.program.form.Verify_button.BackColor, kButtonFace);
    EXPECT_EQ(t.Sounds(), Lines{"error.wav"});
}

// The log names the first difference; the walk goes on and the verify's
// list holds every one of them, in address order.
TEST(FailureReportTest, VerifyListsEveryDifference) {
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert("27C256");
    t.Select("Eprom 27C256");
    std::vector<std::uint8_t> image(32768, 0xFF);
    image[0x10] = 0x3C;
    // The last byte of the chip differs as well, which shows that the walk reaches the end after
    // earlier differences.
    image[0x7FFF] = 0x00;
    t.LoadCode(image);
    chip->Contents()[0x10] = 0x0C;
    // The buffer holds FFh here, so this difference comes from the chip's side.
    chip->Contents()[0x4000] = 0x12;
    t.program.deviceCommands.Verify_button_Click();
    const DifferenceList& list = t.program.verifier.Differences();
    // The entries are indexed below, so a wrong total must end the test first.
    ASSERT_EQ(list.Total(), 3);
    const std::int32_t addresses[] = {0x10, 0x4000, 0x7FFF};
    const std::uint8_t expected[] = {0x3C, 0xFF, 0x00};
    const std::uint8_t found[] = {0x0C, 0x12, 0xFF};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.Listed()[i].address, addresses[i]) << i;
        EXPECT_EQ(list.Listed()[i].expected, expected[i]) << i;
        EXPECT_EQ(list.Listed()[i].found, found[i]) << i;
    }
    EXPECT_TRUE(t.ErrorLit());
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Failed);
    // A verify that matches leaves the list empty.
    t.program.report.Error_label_Click();
    // Loading the chip's own contents into the buffer guarantees a match, and a list still holding
    // the three old entries would show.
    t.LoadCode(std::vector<std::uint8_t>(chip->Contents().begin(), chip->Contents().end()));
    t.program.deviceCommands.Verify_button_Click();
    EXPECT_TRUE(t.program.verifier.Differences().Empty());
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Succeeded);
}

TEST(FailureReportTest, ByteThatNeverTakesItsValueFailsAfter254Pulses) {
    test::BoardProgram t;
    // Bit 6 of 1A3h reads 0 whatever is programmed: C9h reads back as 89h.
    sim::EpromChip* chip = t.Insert("27C256", {"stuck:0x1A3:6:0"});
    t.Select("Eprom 27C256");
    std::vector<std::uint8_t> image(32768, 0xFF);
    image[0x1A0] = 0x11;
    image[0x1A3] = 0xC9;
    image[0x1A4] = 0x22;
    t.LoadCode(image);
    // Verify is requested, yet the expected log has no verify line: a programming failure ends the
    // command before that step.
    t.program.form.VerifyAfterProgramming.Value = 1;
    t.program.deviceCommands.Program_button_Click();

    EXPECT_EQ(t.LogLines(),
              (Lines{"Programming Button Pressed", "Programming Started... Wait ",
                     "*** Programming Failure ***",
                     "*** Address:1A3h, Programming BYTE:C9h, Read BYTE:89h",
                     "*** A bit reads 0 where the byte has 1: the chip is not erased there (or "
                     "the bit is stuck at 0), and programming cannot raise it. A UV EPROM is "
                     "erased under ultraviolet light",
                     "*** Aborting Programming - Click on [ERROR] Indicator to Reset"}));
    // 254 is the attempt limit, so the failing byte uses all of it before the run is given up.
    EXPECT_EQ(chip->PulsesAt(0x1A3), 254);
    EXPECT_EQ(chip->PulsesAt(0x1A4), 0) << "bytes after the failing one are not touched";
    // Bytes programmed before the failure keep their values; an aborted run leaves the chip partly
    // programmed.
    EXPECT_EQ(chip->Contents()[0x1A0], 0x11);
    EXPECT_EQ(t.program.progress.ProgramFailed(), 1);
    EXPECT_TRUE(t.ErrorLit());
    EXPECT_EQ(t.program.form.Program_label.ForeColor, kWhite);
    EXPECT_EQ(t.Sounds(), Lines{"error.wav"});
}

}  // namespace
}  // namespace voltrix
