#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/cli_process.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

// Runs voltrix-cli on the virtual board with the given arguments.
test::CliResult RunCli(const std::string& args) {
    return test::RunCli("--board virtual " + args);
}

TEST(HexdumpCommandTest, PrintsTheRequestedPageOfTheFile) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    {
        std::ofstream out("image.bin", std::ios::binary);
        std::string bytes(256, '\0');
        bytes += "AB";
        bytes += '\x0D';
        bytes += '\x0A';
        out << bytes;
    }
    const test::CliResult r = RunCli("hexdump image.bin 1");
    EXPECT_EQ(r.status, 0);
    // Past the file's end the buffer holds FFh.
    // The page alone, without the window's log lines.
    EXPECT_EQ(r.out.rfind("000100| 41420D0A FFFFFFFF FFFFFFFF FFFFFFFF | AB..............\n", 0),
              0u)
        << r.out;
    EXPECT_NE(r.out.find("\n0001F0| "), std::string::npos);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST(HexdumpCommandTest, AnAddressAndALengthPickTheLines) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    {
        std::ofstream out("image.bin", std::ios::binary);
        std::string bytes(0x1000, '\0');
        bytes[0x3F2] = 'A';
        out << bytes;
    }
    const std::string line3F0 = "0003F0| 00004100 00000000 00000000 00000000 | ..A.............\n";
    struct Case {
        const char* name;
        const char* args;
        std::string out;
    };
    const Case cases[] = {
        {"C hex address", "0x3F0 --length 16", line3F0},
        {"own hex address", "3F2h --length 2", line3F0},
        {"length across lines", "0x3FF --length 0x2",
         line3F0 + "000400| 00000000 00000000 00000000 00000000 | ................\n"},
    };
    for (const Case& c : cases) {
        const test::CliResult r = RunCli(std::string("hexdump image.bin ") + c.args);
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
    // A page number stays a page; an address past the file is a usage error.
    EXPECT_EQ(RunCli("hexdump image.bin 3").out.rfind("000300| ", 0), 0u);
    const test::CliResult past = RunCli("hexdump image.bin 0x100000");
    EXPECT_EQ(past.status, 2) << past.err;
    const test::CliResult json = RunCli("--json hexdump image.bin 3F2h --length 1");
    EXPECT_NE(json.out.find("\"data\": \"41\""), std::string::npos) << json.out;
}

TEST(HexdumpCommandTest, RefusedFileExitsWithOne) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    { std::ofstream empty("empty.bin", std::ios::binary); }
    EXPECT_EQ(RunCli("hexdump empty.bin").status, 1);
    EXPECT_EQ(RunCli("hexdump missing.bin").status, 1);
}

}  // namespace
}  // namespace voltrix
