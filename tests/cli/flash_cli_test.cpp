#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

using RunResult = test::CliResult;

// Runs voltrix-cli on the virtual board.
RunResult RunCli(const std::string& args) {
    return test::RunCli("--board virtual " + args);
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class SocketRoundTrip : public ::testing::TestWithParam<std::pair<const char*, std::size_t>> {};

// program --verify, then read: the file comes back from the part in the
// socket file.
TEST_P(SocketRoundTrip, ProgramThenReadReturnsTheFile) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    const auto [chip, size] = GetParam();
    test::TempWorkingDirectory dir;
    const auto bytes = test::RandomBytes(size, static_cast<std::uint32_t>(size));
    WriteFile("in.bin", bytes);
    const std::string board = std::string("--chip ") + chip + " --socket socket.bin ";
    const RunResult program = RunCli(board + "--yes program " + chip + " in.bin --verify");
    EXPECT_EQ(program.status, 0) << chip << "\n" << program.out;
    EXPECT_NE(program.out.find("Device Contents MATCHES with Buffer Contents"), std::string::npos)
        << chip;
    const RunResult read = RunCli(board + "read " + chip + " out.bin");
    EXPECT_EQ(read.status, 0) << chip << "\n" << read.out;
    EXPECT_EQ(ReadFile("out.bin"), bytes) << chip;
}

INSTANTIATE_TEST_SUITE_P(Parts, SocketRoundTrip,
                         ::testing::Values(std::make_pair("24C08", std::size_t{1024}),
                                           std::make_pair("24C16", std::size_t{2048}),
                                           std::make_pair("24C32", std::size_t{4096}),
                                           std::make_pair("X28C256", std::size_t{32768})),
                         [](const auto& p) { return std::string("chip") + p.param.first; });

TEST(FlashCommandsCliTest, EraseAndIdOnAnX28C256) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    WriteFile("socket.bin", std::vector<std::uint8_t>(32768, 0x00));
    const RunResult erase = RunCli("--chip X28C256 --socket socket.bin erase X28C256");
    EXPECT_EQ(erase.status, 0) << erase.out;
    EXPECT_NE(erase.out.find("XICOR 28C256 Programmed Sucessfully"), std::string::npos);
    EXPECT_EQ(ReadFile("socket.bin"), std::vector<std::uint8_t>(32768, 0xFF));

    // The 28C256 has no identifier mode: nothing to show is not a success.
    const RunResult id = RunCli("--chip X28C256 id X28C256");
    EXPECT_EQ(id.status, 1);
    const std::string line = "Reading Flash Code ID_________________ wait";
    const auto at = id.out.find(line);
    ASSERT_NE(at, std::string::npos) << id.out;
    EXPECT_EQ(id.out.find(">  ", at), std::string::npos) << "more lines after the first:\n"
                                                         << id.out;
}

TEST(FlashCommandsCliTest, RefusedWhereTheCommandIsNotOffered) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    EXPECT_EQ(RunCli("erase 27C256").status, 1);
    EXPECT_EQ(RunCli("id 24C16").status, 1);
    EXPECT_EQ(RunCli("id AT29F040").status, 1);  // listed as N/A
}

}  // namespace
}  // namespace voltrix
