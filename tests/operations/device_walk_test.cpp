/*
 * Checks how far the read, blank check, program and verify walks go over a simulated chip, and
 * that they stop where the code length, the image or the device ends. Tests that set CodeLength
 * directly choose the walk's length without loading a file; the others load random code and let
 * one byte lane halve it. Results are judged from the log lines, the buffer or chip contents, and
 * the platform's count of progress bar overruns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

using Lines = std::vector<std::string>;

bool Logged(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct ReadLengthCase {
    const char* name;
    const char* entry;
    const char* chip;
    std::int32_t codeLength;
    // The count the log reports, which is not always the bytes walked: a length of 1000 walks 1024
    // bytes but logs 1000, while 40000 is cut to the part's 32768.
    std::int32_t bytesRead;
};

// Reads keep buffer index = device address and stop at the device's end.
const ReadLengthCase kReadLengths[] = {
    {"96 KB file on a 128 KB part", "Eprom 27C010", "27C010", 0x18000, 0x18000},
    {"1000-byte file rounds up to pages", "Eprom 27C256", "27C256", 1000, 1000},
    {"file longer than the part", "Eprom 27C256", "27C256", 40000, 32768},
    {"whole 1 MB part", "Eprom 27C080", "27C080", 0x100000, 0x100000},
};

TEST(DeviceWalkTest, ReadStoresEveryByteAtItsDeviceAddress) {
    for (const ReadLengthCase& c : kReadLengths) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert(c.chip);
        t.Select(c.entry);
        chip->Contents() = test::RandomBytes(chip->Size(), 7);
        // The 5Ah pattern marks bytes the read has not stored, so a walk that ran too far shows up
        // after its end.
        std::fill(t.program.buffers.CodeBuffer.begin(), t.program.buffers.CodeBuffer.end(),
                  std::uint8_t{0x5A});
        t.program.buffers.CodeLength = c.codeLength;
        t.program.deviceCommands.Read_button_Click();

        // The length is rounded up to whole pages, then limited to the chip: 1000 gives (1000 +
        // 255) / 256 = 4 pages, or 1024 bytes; 40000 gives 40192, limited to 32768.
        const std::size_t walked = std::min<std::size_t>(
            (static_cast<std::size_t>(c.codeLength) + 255) / 256 * 256, chip->Size());
        EXPECT_TRUE(std::equal(chip->Contents().begin(), chip->Contents().begin() + walked,
                               t.program.buffers.CodeBuffer.begin()));
        // Looks 4096 bytes beyond the walk, so CodeBuffer has to be at least that much larger than
        // the biggest part in the table, the 1 MB one.
        EXPECT_TRUE(std::all_of(t.program.buffers.CodeBuffer.begin() + walked,
                                t.program.buffers.CodeBuffer.begin() + walked + 4096,
                                [](std::uint8_t b) { return b == 0x5A; }))
            << "bytes past the walk are left alone";
        EXPECT_TRUE(Logged(t.LogLines(), std::to_string(c.bytesRead) + " bytes Read from Device"));
        EXPECT_EQ(t.platform.progressOverruns, 0);
        // At least one screen refresh per page walked, for example 384 for 18000h bytes.
        EXPECT_GE(t.platform.refreshCount, static_cast<int>(walked / 256));
    }
}

TEST(DeviceWalkTest, BlankCheckOfAnOddLengthCoversEveryLowerBankPage) {
    // With 96 KB the bank-by-page walk would cover only 0..7FFFh of bank 0.
    test::BoardProgram t;
    // The first fault clears bit 7 at 9000h, so an erased FFh reads 7Fh. That address lies in the
    // upper half of bank 0, the part a wrong walk would miss. The second fault is past the 18000h
    // length.
    t.Insert("27C010", {"stuck:0x9000:7:0", "stuck:0x1F000:0:0"});
    t.Select("Eprom 27C010");
    t.program.buffers.CodeLength = 0x18000;
    t.program.deviceCommands.Blank_button_Click();
    EXPECT_TRUE(Logged(t.LogLines(), "Address: 9000 ][ Device Data: 7F"));
}

TEST(DeviceWalkTest, BlankCheckStopsAtTheEndOfTheLength) {
    test::BoardProgram t;
    // 1F000h lies inside the 128 KB chip but past the 18000h length, so this bad bit must not
    // affect the result.
    t.Insert("27C010", {"stuck:0x1F000:0:0"});
    t.Select("Eprom 27C010");
    t.program.buffers.CodeLength = 0x18000;
    t.program.deviceCommands.Blank_button_Click();
    EXPECT_TRUE(Logged(t.LogLines(), "Device IS BLANK (ERASED)"));
}

struct LaneCase {
    const char* name;
    int lane;  // HiLow_button: 1 hi byte, 2 low byte
    int offset;
};

const LaneCase kLanes[] = {{"Hi Byte", 1, 1}, {"Low Byte", 2, 0}};

// One lane programs and verifies the ProgramLength bytes it wrote, whatever
// an earlier build left in the upper half of the image.
TEST(DeviceWalkTest, VerifyAfterOneLaneComparesTheProgrammedHalf) {
    for (const LaneCase& c : kLanes) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert("27C256");
        t.Select("Eprom 27C256");
        // Stale 00h bytes in the image's upper half would differ from the chip's erased FFh there,
        // so a verify running past the 16384 programmed bytes would fail.
        std::fill(t.program.buffers.ProgramImage.begin(), t.program.buffers.ProgramImage.end(),
                  0x00);
        const auto code = test::RandomBytes(32768, 3);
        t.LoadCode(code);
        t.program.form.HiLow_button.SetValue(c.lane, true);
        t.program.form.VerifyAfterProgramming.Value = 1;
        t.program.deviceCommands.Program_button_Click();

        EXPECT_TRUE(Logged(t.LogLines(), "Device Contents MATCHES with Buffer Contents"));
        EXPECT_FALSE(t.ErrorLit());
        // Chip byte k comes from code byte 2k + 1 for the high lane and 2k for the low one; chip
        // byte 3 is code byte 7 or 6. ASSERT ends the test at the first difference instead of
        // printing thousands.
        for (std::size_t k = 0; k < 16384; ++k)
            ASSERT_EQ(chip->Contents()[k], code[2 * k + static_cast<std::size_t>(c.offset)]) << k;
        EXPECT_EQ(t.platform.progressOverruns, 0);
    }
}

TEST(DeviceWalkTest, ProgressBarStaysWithinItsRangeForAShortLane) {
    // 2048 bytes in steps of 20 would take the bar to 102.
    test::BoardProgram t;
    t.Insert("2732A");
    t.SelectAtDatasheetVoltage("Eprom 2732A");
    t.LoadCode(test::RandomBytes(4096, 9));
    t.program.form.HiLow_button.SetValue(1, true);
    t.program.deviceCommands.Program_button_Click();
    EXPECT_EQ(t.program.progress.ProgramFailed(), 0);
    EXPECT_EQ(t.platform.progressOverruns, 0);
}

TEST(DeviceWalkTest, VerifyOfAFileLongerThanTheImageStaysInsideIt) {
    test::BoardProgram t;
    t.Insert("27C080");
    t.Select("Eprom 27C080");
    std::fill(t.program.buffers.CodeBuffer.begin(), t.program.buffers.CodeBuffer.end(),
              std::uint8_t{0xFF});
    // Length and loaded flag are set by hand, so the buffer keeps its FFh fill, which equals the
    // erased chip. 2000000 is well past the part's 1048576 bytes.
    t.program.buffers.CodeLength = 2000000;
    t.program.buffers.CodeBufferLoaded = 1;
    t.program.deviceCommands.Verify_button_Click();
    EXPECT_TRUE(Logged(t.LogLines(), "Device Contents MATCHES with Buffer Contents"));
}

}  // namespace
}  // namespace voltrix
