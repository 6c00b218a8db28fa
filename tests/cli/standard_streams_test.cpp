#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/cli_process.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs voltrix-cli in the current folder with stdin from a file, keeping
// stdout and stderr apart.
CliRun Cli(const std::string& args, const std::string& stdinFile = "/dev/null") {
    test::CliEnvironment env;
    env.inherit = true;
    env.stdinFile = stdinFile;
    const test::CliResult run = test::RunCli(test::CommandWords(args), env);
    return {run.status, run.out, run.err};
}

class StandardStreamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("VOLTRIX_CLI") == nullptr)
            GTEST_SKIP() << "VOLTRIX_CLI not set";
        std::string image(32768, '\0');
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<char>((i * 7 + (i >> 8)) & 0xFF);
        image_ = image;
        std::ofstream("image.bin", std::ios::binary) << image_;
    }
    test::TempWorkingDirectory dir_;
    std::string image_;
};

// Without --chip the socket holds the command's device: program, verify and
// read work at once, and `-` stands for standard input and output.
TEST_F(StandardStreamsTest, DeviceChipAndDashAsFiles) {
    const std::string board = "--board virtual --socket socket.bin ";
    const CliRun program = Cli(board + "-v --yes program 27c256 - --verify", "image.bin");
    EXPECT_EQ(program.status, 0) << program.out << program.err;
    EXPECT_NE(program.out.find("Device Contents MATCHES with Buffer Contents"), std::string::npos)
        << program.out;
    // The private file behind `-` is never named.
    EXPECT_EQ((program.out + program.err).find("voltrix-cli-"), std::string::npos)
        << program.out << program.err;
    EXPECT_NE(program.out.find("Loaded standard input: 32768 bytes"), std::string::npos);

    const CliRun read = Cli(board + "-v read \"Eprom 27C256\" -");
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_TRUE(read.out == image_)
        << "standard output holds the chip and nothing else; " << read.out.size() << " bytes";
    EXPECT_NE(read.err.find("was Selected"), std::string::npos) << "log lines go to stderr";
    EXPECT_NE(read.err.find("saved to standard output"), std::string::npos) << read.err;
    EXPECT_EQ(read.err.find("voltrix-cli-"), std::string::npos) << read.err;

    const CliRun verify = Cli(board + "-q verify 27C256 -", "image.bin");
    EXPECT_EQ(verify.status, 0) << verify.err;
    EXPECT_EQ(verify.out.rfind("27C256 matches standard input: 32768 bytes verified in ", 0), 0u)
        << verify.out;
    EXPECT_EQ(std::count(verify.out.begin(), verify.out.end(), '\n'), 1)
        << "quiet: the result alone";

    const CliRun hexdump = Cli("hexdump - 1", "image.bin");
    EXPECT_EQ(hexdump.status, 0) << hexdump.err;
    EXPECT_NE(hexdump.out.find("000100| 01080F16"), std::string::npos) << hexdump.out;
}

// Quiet, a failing command still says why: the error and the log's last
// few lines go to stderr, not the whole log.
TEST_F(StandardStreamsTest, QuietFailureShowsTheLogOnStderr) {
    const CliRun run = Cli("--board virtual --fault not-erased:0 -q blank 27C256");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Blank check failed at 0000h: 00h"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Device IS NOT BLANK"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("was Selected"), std::string::npos) << "not the whole log\n" << run.err;
}

// Commands that never touch the board give no board warning, whatever the
// board; a command that does use it warns.
TEST_F(StandardStreamsTest, BoardWarningsOnlyForCommandsThatUseTheBoard) {
    const std::string missing = "--board ppdev:/dev/voltrix-test-no-such-port ";
    for (const std::string command : {"hexdump image.bin", "devices", "select 27C256"}) {
        const CliRun run = Cli(missing + command);
        EXPECT_EQ(run.status, 0) << command << ": " << run.err;
        EXPECT_EQ(run.err, "") << command;
    }
    const CliRun blank = Cli(missing + "blank 27C256");
    EXPECT_NE(blank.err.find("voltrix-test-no-such-port"), std::string::npos) << blank.err;
}

}  // namespace
}  // namespace voltrix
