#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct CoverageCase {
    const char* name;
    std::int32_t fileBytes;
    std::int32_t bufferByteAt;  // a byte the buffer holds past the file, -1 for none
    std::int32_t chipByteAt;    // a programmed chip byte (00h), -1 for none
    bool blank;
    const char* logged;  // the range line, or the failing address
};

// A 27C256 and a short file: the check before programming walks the whole
// pages the run writes, including the file's last page and any page the
// buffer holds bytes for past the file.
const CoverageCase kCoverage[] = {
    {"programmed byte in the file's last page", 1000, -1, 0x3F2, false,
     "Address: 3F2 ][ Device Data: 0"},
    {"programmed byte past the file's last page", 1000, -1, 0x400, true,
     "Checked bytes 0h to 3FFh; bytes 400h to 7FFFh were not checked"},
    {"buffer byte past the file", 1000, 0x5000, 0x50F0, false, "Address: 50F0 ][ Device Data: 0"},
    {"whole pages stay whole", 512, -1, 0x1FF, false, "Address: 1FF ][ Device Data: 0"},
    {"file of the chip's size", 32768, -1, -1, true, "Checked bytes 0h to 7FFFh, the whole device"},
};

TEST(BlankCoverageTest, TheCheckBeforeProgrammingCoversThePagesTheRunWrites) {
    for (const CoverageCase& c : kCoverage) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert("27C256");
        t.Select("Eprom 27C256");
        if (c.chipByteAt >= 0)
            chip->Contents()[static_cast<std::size_t>(c.chipByteAt)] = 0x00;
        std::fill(t.program.buffers.CodeBuffer.begin(), t.program.buffers.CodeBuffer.end(), 0xFF);
        if (c.bufferByteAt >= 0)
            t.program.buffers.CodeBuffer[static_cast<std::size_t>(c.bufferByteAt)] = 0x12;
        t.LoadCode(test::RandomBytes(static_cast<std::size_t>(c.fileBytes), 3));
        t.program.form.CheckBlankPriorProgramming.Value = 1;
        t.program.deviceCommands.Program_button_Click();

        const auto lines = t.LogLines();
        EXPECT_TRUE(Logged(lines, c.logged));
        EXPECT_EQ(Logged(lines, "Device IS BLANK (ERASED)"), c.blank);
        EXPECT_EQ(t.program.lastCommand.CommandOutcome, c.blank ? Outcome::Succeeded : Outcome::Failed);
    }
}

// The Blank Chk button says which range it read: the loaded file's whole
// pages, or the whole device when no file is loaded.
TEST(BlankCoverageTest, TheStandaloneCheckNamesTheRangeItChecked) {
    struct Case {
        const char* name;
        std::int32_t fileBytes;  // 0: nothing loaded
        const char* range;
    };
    const Case cases[] = {
        {"no file", 0, "Checked bytes 0h to 7FFFh, the whole device"},
        {"short file", 1000, "Checked bytes 0h to 3FFh; bytes 400h to 7FFFh were not checked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert("27C256");
        t.Select("Eprom 27C256");
        if (c.fileBytes > 0)
            t.LoadCode(std::vector<std::uint8_t>(static_cast<std::size_t>(c.fileBytes), 0));
        t.ClearLog();
        t.program.form.Blank_button.Click();
        EXPECT_EQ(t.LogLines(),
                  (std::vector<std::string>{"Checking Device for BLANK (Erased)... Wait",
                                            "Device IS BLANK (ERASED)", c.range}));
    }
}

}  // namespace
}  // namespace voltrix
