#include "cli/progress_line.h"
#include "base/selection_state.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/controls.h"
#include "hardware/board_registers.h"
#include "support/cli_process.h"
#include "support/fake_platform.h"
#include "support/started_program.h"

namespace voltrix::cli {
namespace {

constexpr std::uint64_t kMs = 1000000ull;

// The fake clock, moved by the test.
class ClockPlatform : public test::FakeClock<> {
  public:
    std::uint64_t MonotonicNs() override { return nowNs; }
    std::uint64_t nowNs = 0;
};

// The lines the terminal keeps: each redraw starts with a carriage return,
// so the last piece before a line break is what stays on screen. A terminal
// ends its lines with CR LF.
std::vector<std::string> ScreenLines(const std::string& written) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '\r' && written.compare(i, 2, "\r\n") != 0) {
            current.clear();
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            current.erase(current.find_last_not_of(' ') + 1);
            lines.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return lines;
}

// The level the program would give the line, from the test's own bar,
// board registers and selection.
std::function<ProgressLevel()> LevelOf(const ProgressBar& bar, const BoardRegisters& board,
                                       const SelectionState& selection) {
    return [&bar, &board, &selection] {
        return ProgressLevel{bar.Value, bar.Max, board.AddressHigh * 65536 + board.AddressMid * 256,
                             selection.DeviceSize};
    };
}

struct BarScript {
    ProgressBar bar{"ProgressBar1"};
    auto Step(ProgressLine& line, ClockPlatform& platform, int value, std::uint64_t atMs) {
        bar.Value = value;
        platform.nowNs = atMs * kMs;
        line.Refresh();
    }
};

// A program with a blank check and a verify: three walks of the bar, each
// left as its own line with 100% and its own time; a failing last walk is
// left where it stopped.
TEST(ProgressLineTest, EachWalkOfTheBarEndsAsItsOwnLine) {
    for (const bool succeeded : {true, false}) {
        ClockPlatform platform;
        SelectionState selection;
        BarScript script;
        script.bar.Max = 100;
        std::ostringstream err;
        BoardRegisters board;
        ProgressLine line(err, platform, LevelOf(script.bar, board, selection));
        line.Expect({"Checking", "Writing", "Verifying"});
        script.Step(line, platform, 0, 1000);
        script.Step(line, platform, 50, 1500);
        script.Step(line, platform, 100, 2000);
        script.Step(line, platform, 0, 2000);  // the programming starts
        script.Step(line, platform, 0, 2000);  // a log line: still at 0
        script.Step(line, platform, 99, 9500);
        script.Step(line, platform, 0, 9600);  // the verify starts
        board.AddressMid = 0x2C;
        script.Step(line, platform, 30, 10600);
        line.End(succeeded);

        const std::vector<std::string> lines = ScreenLines(err.str());
        ASSERT_EQ(lines.size(), 3u) << err.str();
        EXPECT_EQ(lines[0], "Checking  | ######################### | 100% 1.00s");
        EXPECT_EQ(lines[1], "Writing   | ######################### | 100% 7.60s");
        if (succeeded)
            EXPECT_EQ(lines[2], "Verifying | ######################### | 100% 1.00s");
        else
            EXPECT_EQ(lines[2], "Verifying | #######.................. |  30% 1.00s");
        EXPECT_NE(err.str().find("|  30% 2C00h 1.00s, 2.33s left"), std::string::npos)
            << "while running: address, elapsed and time left";
    }
}

// A walk that has stepped past the chip's last byte (a 27C080's address
// 100000h) is at its end: the line shows 100%, never "99% 100000h". Times on
// the virtual board say they are virtual.
TEST(ProgressLineTest, AWalkPastTheLastByteShowsItsEndAndVirtualTimeSaysSo) {
    ClockPlatform platform;
    SelectionState selection;
    selection.DeviceSize = 0x100000;
    BarScript script;
    script.bar.Max = 100;
    std::ostringstream err;
    BoardRegisters board;
    ProgressLine line(err, platform, LevelOf(script.bar, board, selection));
    line.SetVirtualTime(true);
    line.Expect({"Writing"});
    board.AddressHigh = 0x0F;
    board.AddressMid = 0xFE;
    script.Step(line, platform, 98, 1000);
    board.AddressHigh = 0x10;
    board.AddressMid = 0;
    script.Step(line, platform, 99, 2000);
    line.End(true);
    EXPECT_EQ(err.str().find("100000h"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find(" 99% "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("|  98% FFE00h 0.00s"), std::string::npos) << err.str();
    const std::vector<std::string> lines = ScreenLines(err.str());
    ASSERT_EQ(lines.size(), 1u) << err.str();
    EXPECT_EQ(lines[0], "Writing   | ######################### | 100% 1.00s (virtual time)");
}

// Output that goes to the same terminal first has the line erased.
TEST(ProgressLineTest, ClearErasesTheDrawnLine) {
    ClockPlatform platform;
    SelectionState selection;
    BarScript script;
    std::ostringstream err;
    BoardRegisters board;
    ProgressLine line(err, platform, LevelOf(script.bar, board, selection));
    line.Expect({"Reading"});
    script.Step(line, platform, 10, 100);
    line.Clear();
    const std::vector<std::string> lines = ScreenLines(err.str() + "\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "");
}

// The tool itself: on a terminal the progress line is drawn and reaches
// 100%; off a terminal only with --progress.
TEST(ProgressLineTest, DrawnOnATerminalOnly) {
    const char* cli = std::getenv("VOLTRIX_CLI");
    if (cli == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    std::ofstream("image.bin", std::ios::binary) << std::string(32768, '\x5A');
    const std::vector<std::string> args = {cli,       "--board", "virtual",  "--yes",
                                           "program", "27C256",  "image.bin"};

    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(cli, argv.data());
        ::_exit(127);
    }
    std::string terminal;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(master, buffer, sizeof buffer)) > 0)
        terminal.append(buffer, static_cast<std::size_t>(n));
    ::close(master);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << terminal;
    bool full = false;
    for (const auto& l : ScreenLines(terminal))
        full = full || l.rfind("Writing   | ######################### | 100% ", 0) == 0;
    EXPECT_TRUE(full) << terminal;

    test::CliEnvironment env;
    env.inherit = true;
    env.executable = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    const test::CliResult plain = test::RunCli(rest, env);
    EXPECT_EQ((plain.out + plain.err).find("Writing   |"), std::string::npos) << plain.err;
    rest.push_back("--progress");
    const test::CliResult asked = test::RunCli(rest, env);
    EXPECT_NE(asked.err.find("Writing   | ######################### | 100% "), std::string::npos)
        << asked.err;
}

}  // namespace
}  // namespace voltrix::cli
