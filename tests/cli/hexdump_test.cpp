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
    EXPECT_NE(r.out.find("\n\n000100| 41420D0A FFFFFFFF FFFFFFFF FFFFFFFF | AB..............\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\n0001F0| "), std::string::npos);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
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
