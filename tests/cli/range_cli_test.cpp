/*
 * Runs the built command-line tool as a separate process against a virtual board and checks its
 * exit status, its messages and the files it leaves. The fixture gives each test its own temporary
 * folder, and a socket file in it carries the chip's contents from one run to the next, so a later
 * read or verify sees what an earlier program wrote. Bad ranges are expected to end with status 2,
 * while a failed verify or a file with nothing in the range ends with status 1.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/started_program.h"
#include "support/temp_folder.h"

// --range on the command line: how it is written, what is refused, and the
// bytes a ranged program, read and verify move.
namespace voltrix {
namespace {

// An empty part is found in any text, so a check with one proves nothing; rows with an empty
// expected message must be told apart before this is called.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class RangeCliTest : public ::testing::Test {
  protected:
    // Skipping here keeps the test body from running, so no test starts the tool without its path
    // in the environment.
    void SetUp() override {
        if (std::getenv("VOLTRIX_CLI") == nullptr)
            GTEST_SKIP() << "VOLTRIX_CLI not set";
    }
    // The same socket.bin goes to every run of a test, which is what lets separate processes share
    // one chip. The words are split into arguments later, so one that contains spaces needs its
    // own quotes.
    test::CliResult Run(const std::string& words) {
        return test::RunCli("--board virtual --socket " + files.Path("socket.bin") + " " + words);
    }
    test::TempWorkingDirectory dir;
    test::TempFolder files;
};

TEST_F(RangeCliTest, TheRangeIsStartEndWithTheEndIncludedOrStartPlusLength) {
    struct Case {
        const char* text;
        const char* said;  // "" = accepted; the blank line names the range
    };
    // The first three rows spell the same 256 bytes: 0x1FF - 0x100 + 1 = 256, and 100h is 256. The
    // fourth is the smallest range, one byte at the device's last address.
    const Case cases[] = {
        {"0x100:0x1FF", ""},
        {"100h+256", ""},
        {"256+0x100", ""},
        {"0x7FFF:0x7FFF", ""},
        {"0x100", "is not a range: START:END (END included) or START+LENGTH"},
        {"1:2:3", "is not a range"},
        {"1+2:3", "is not a range"},
        {":5", "is not a range"},
        {"5:", "is not a range"},
        {"-1:5", "is not a range"},
        {"0100:5", "is not a range"},
        {"1 : 5", "is not a range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The quotes keep "1 : 5" in one argument, so its spaces reach the range parser.
        const test::CliResult r = Run(std::string("blank 27C256 \"--range=") + c.text + "\"");
        if (*c.said == '\0') {
            EXPECT_EQ(r.status, 0) << r.out << r.err;
            // One byte is worded in the singular, hence the second form.
            EXPECT_TRUE(Has(r.out, "27C256 is blank: 256 bytes of FFh (0100h to 01FFh)") ||
                        Has(r.out, "27C256 is blank: 1 byte of FFh (7FFFh to 7FFFh)"))
                << r.out;
        } else {
            EXPECT_EQ(r.status, 2) << r.out << r.err;
            EXPECT_TRUE(Has(r.err, c.said)) << r.err;
        }
    }
}

TEST_F(RangeCliTest, ARangeTheDeviceCannotHoldIsRefusedBeforeTheChipOrTheFile) {
    const std::string image = files.Write("in.bin", test::RandomBytes(32768, 7));
    struct Case {
        const char* command;
        const char* range;
        const char* said;
    };
    // Since END is included, 0:0x8000 passes a 32768-byte device by one byte, and 0:2048 does the
    // same on a 2048-byte one. 0x8000+1 already starts past the last address, 7FFFh.
    const Case cases[] = {
        {"blank 27C256", "0:0x8000", "The range 0000h to 8000h passes the end of the device"},
        {"read 27C256 out.bin", "0x8000+1", "passes the end of the device"},
        {"verify 27C256 in.bin", "0x200:0x1FF", "The range ends at 01FFh, before its start 0200h"},
        {"--yes program 27C256 in.bin", "0x200+0", "The range 0200h+0 holds no bytes"},
        {"blank 24C16", "0:2048", "holds 2048 bytes, 0000h to 07FFh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const test::CliResult r = Run(std::string(c.command) + " --range " + c.range);
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_TRUE(Has(r.err, c.said)) << r.err;
        EXPECT_TRUE(Has(r.err, "holds ")) << r.err;
        // Refused before the file is loaded or the chip touched.
        EXPECT_FALSE(Has(r.out, "Loaded")) << r.out;
        EXPECT_FALSE(Has(r.out, "Read ")) << r.out;
    }
    // A file that holds no byte in the range leaves nothing to do.
    const std::string shortFile = files.Write("short.bin", test::RandomBytes(16, 3));
    // The file's 16 bytes cover 0000h to 000Fh, well below the range. The arguments are valid, so
    // the status is 1 and not 2.
    for (const char* command : {"verify 27C256 ", "--yes program 27C256 "}) {
        const test::CliResult r = Run(command + shortFile + " --range 0x100:0x1FF");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(Has(r.err, "short.bin holds no byte in 0100h to 01FFh: nothing was")) << r.err;
    }
    // Only the commands that walk the chip take a range, and once.
    const test::CliResult show = Run("show 27C256 --range 0:1");
    EXPECT_EQ(show.status, 2);
    EXPECT_TRUE(Has(show.err, "--range")) << show.err;
    // Both ranges are valid alone, so only the repetition can be refused.
    const test::CliResult twice = Run("blank 27C256 --range 0:1 --range 2:3");
    EXPECT_EQ(twice.status, 2);
    EXPECT_TRUE(Has(twice.err, "--range is given more than once")) << twice.err;
}

TEST_F(RangeCliTest, ARangedProgramReadAndVerifyMoveTheRangesBytesOnly) {
    const std::vector<std::uint8_t> bytes = test::RandomBytes(32768, 11);
    const std::string image = files.Write("in.bin", bytes);
    const test::CliResult program =
        Run("--yes --json program 27C256 " + image + " --range 0x100:0x1FF");
    // The reads and verifies below depend on this write, so a failure stops the test here.
    ASSERT_EQ(program.status, 0) << program.out << program.err;
    EXPECT_TRUE(Has(program.out, "\"range\": {\"first\": 256, \"last\": 511, \"length\": 256"))
        << program.out;
    EXPECT_TRUE(Has(program.out, "\"bytes\": 256")) << program.out;

    // The whole chip: the range holds the file's bytes, the rest is erased.
    ASSERT_EQ(Run("read 27C256 " + files.Path("all.bin")).status, 0);
    const std::string all = files.Read("all.bin");
    ASSERT_EQ(all.size(), 32768u);
    EXPECT_EQ(all.substr(0x100, 0x100), std::string(bytes.begin() + 0x100, bytes.begin() + 0x200));
    EXPECT_EQ(all.substr(0, 0x100), std::string(0x100, '\xFF'));
    EXPECT_EQ(all.substr(0x200), std::string(32768 - 0x200, '\xFF'));

    // A ranged read saves the range alone; a HEX file keeps its addresses.
    const test::CliResult read = Run("read 27C256 " + files.Path("part.bin") + " --range 100h+256");
    ASSERT_EQ(read.status, 0) << read.out << read.err;
    EXPECT_TRUE(Has(read.out, "Read 256 bytes (0100h to 01FFh) from 27C256")) << read.out;
    EXPECT_EQ(files.Read("part.bin"), all.substr(0x100, 0x100));
    ASSERT_EQ(Run("read 27C256 " + files.Path("part.hex") + " --range 0x1F0:0x1FF").status, 0);
    // In an Intel HEX record, 10 is the count (16 bytes), 01F0 the address and 00 the data type; a
    // file rebased to the range's start would show 0000 instead.
    EXPECT_EQ(files.Read("part.hex").substr(0, 9), ":1001F000") << files.Read("part.hex");

    // The verify compares the range only: the file differs from the chip
    // everywhere else.
    const test::CliResult inside = Run("verify 27C256 " + image + " --range 0x100:0x1FF");
    EXPECT_EQ(inside.status, 0) << inside.out << inside.err;
    EXPECT_TRUE(Has(inside.out, "256 bytes verified (0100h to 01FFh)")) << inside.out;
    // One byte more than the range that passed: the chip is still FFh at 0200h, so the mismatch
    // needs a file byte there other than FFh.
    const test::CliResult wider = Run("verify 27C256 " + image + " --range 0x100:0x200");
    EXPECT_EQ(wider.status, 1) << wider.out << wider.err;
    EXPECT_TRUE(Has(wider.out + wider.err, "0200h")) << wider.out << wider.err;
}

}  // namespace
}  // namespace voltrix
