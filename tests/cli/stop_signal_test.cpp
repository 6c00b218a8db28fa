#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "operations/stopped_operation.h"
#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

// The last value register 0 takes in a socket trace.
std::string LastRegister0(const std::string& vcd) {
    std::istringstream in(vcd);
    std::string line, last;
    while (std::getline(in, line))
        if (line.size() == 11 && line[0] == 'b' && line.substr(9) == " !")
            last = line.substr(1, 8);
    return last;
}

struct SignalCase {
    const char* name;
    int signalNumber;
    int status;
};

class StopSignalTest : public ::testing::TestWithParam<SignalCase> {};

// A signal in the middle of programming a 27C080 on the virtual board.
TEST_P(StopSignalTest, MidProgramLeavesTheBoardIdleAndTheSocketFileWhole) {
    const SignalCase& c = GetParam();
    if (test::CliPath().empty())
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempFolder dir("voltrix-stop");
    const std::vector<std::uint8_t> image = test::RandomBytes(1048576, 5);
    dir.Write("image.bin", image);
    test::CliEnvironment env(dir.Path("home"), dir.Path("program"));
    env.stderrToStdout = true;
    std::filesystem::create_directories(env.home);
    std::filesystem::create_directories(env.programDir);

    // The progress line says when a part of the chip has been written.
    test::CliProcess cli(
        {"--board", "virtual:6", "--chip", "27C080", "--socket", dir.Path("socket.bin"), "--trace",
         dir.Path("socket.vcd"), "--yes", "--progress", "program", "27C080", dir.Path("image.bin")},
        env);
    ASSERT_TRUE(cli.WaitFor("  2% ")) << c.name;
    cli.Signal(c.signalNumber);
    const test::CliResult r = cli.Finish();

    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out;
    EXPECT_NE(r.out.find(kOperationStoppedMessage), std::string::npos) << c.name;
    EXPECT_EQ(r.out.find("Programming Device Successfull"), std::string::npos) << c.name;
    // The program path's own stop handling left the socket idle, before the
    // run's reset at exit could.
    EXPECT_EQ(r.out.find("the socket was not idle after the stop"), std::string::npos)
        << c.name << "\n"
        << r.out;
    EXPECT_EQ(LastRegister0(dir.Read("socket.vcd")), "01000000") << c.name;
    const std::string socket = dir.Read("socket.bin");
    ASSERT_EQ(socket.size(), image.size()) << c.name;
    std::size_t programmed = 0;
    for (std::size_t i = 0; i < socket.size(); ++i) {
        const auto cell = static_cast<std::uint8_t>(socket[i]);
        ASSERT_TRUE(cell == 0xFF || cell == image[i]) << c.name << " at " << i;
        programmed += cell == image[i] && cell != 0xFF;
    }
    EXPECT_GT(programmed, 0u) << c.name;
    EXPECT_LT(programmed, image.size() / 2) << c.name << ": the stop came late";
    // The atomic writer's temporary files are hidden: ".socket.bin.XXXXXX".
    for (const std::string& name : dir.Listing())
        EXPECT_FALSE(std::filesystem::is_regular_file(dir.Path(name)) &&
                     std::filesystem::path(name).filename().string()[0] == '.')
            << c.name << ": temporary file " << name << " left behind";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT, 130},
                                           SignalCase{"Terminate", SIGTERM, 143},
                                           SignalCase{"HangUp", SIGHUP, 129}),
                         [](const ::testing::TestParamInfo<SignalCase>& p) {
                             return std::string(p.param.name);
                         });

// Two signals: out at once after the reset, with the first signal's status.
TEST(StopSignalTest, ASecondSignalExitsAtOnce) {
    if (test::CliPath().empty())
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempFolder dir("voltrix-stop");
    dir.Write("image.bin", test::RandomBytes(1048576, 6));
    const test::CliEnvironment env(dir.Path("home"), dir.Path("program"));
    std::filesystem::create_directories(env.programDir);
    test::CliProcess cli({"--board", "virtual:6", "--chip", "27C080", "--yes", "program", "27C080",
                          dir.Path("image.bin")},
                         env);
    ASSERT_TRUE(cli.WaitFor("Programming Started"));
    cli.Signal(SIGINT);
    cli.Signal(SIGINT);
    const test::CliResult r = cli.Finish();
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_EQ(r.out.find("Programming Device Successfull"), std::string::npos);
}

}  // namespace
}  // namespace voltrix
