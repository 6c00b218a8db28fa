#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/cli_process.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

struct DetectRun {
    int status;
    std::string out;
    std::string err;
};

// Runs a private copy of voltrix-cli: a found board writes voltrix6.ini
// next to the executable, and that file must not reach other runs.
class DetectCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* cli = std::getenv("VOLTRIX_CLI");
        if (cli == nullptr)
            GTEST_SKIP() << "VOLTRIX_CLI not set";
        cli_ = dir_.path() / "voltrix-cli";
        std::filesystem::copy_file(cli, cli_);
    }

    // verbose: the window's log lines are printed too.
    DetectRun Run(const std::string& board, bool verbose = true) {
        test::CliEnvironment env;
        env.inherit = true;
        env.executable = cli_.string();
        std::vector<std::string> args = {"--board", board, "detect"};
        if (verbose)
            args.insert(args.begin(), "-v");
        const test::CliResult run = test::RunCli(args, env);
        return {run.status, run.out, run.err};
    }

    // The printed lines without the time stamps of the log lines.
    static std::vector<std::string> Messages(const std::string& out) {
        std::vector<std::string> lines;
        std::size_t pos = 0;
        while (pos < out.size()) {
            const std::size_t end = std::min(out.find('\n', pos), out.size());
            std::string line = out.substr(pos, end - pos);
            if (const auto mark = line.find(">  "); mark != std::string::npos)
                line = line.substr(mark + 3);
            if (!line.empty())
                lines.push_back(line);
            pos = end + 1;
        }
        return lines;
    }

    test::TempWorkingDirectory dir_;
    std::filesystem::path cli_;
};

TEST_F(DetectCommandTest, FindsEachModelOnEachPort) {
    for (const char* model : {"4", "5", "6"}) {
        for (const char* port : {"278", "378", "3BC"}) {
            const std::string name = std::string("model ") + model + " at " + port;
            const DetectRun r = Run(std::string("virtual:") + model + "@" + port);
            EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
            const auto lines = Messages(r.out);
            std::vector<std::string> notResponding;
            for (const auto& l : lines)
                if (l.find("Not Responding") != std::string::npos)
                    notResponding.push_back(l);
            std::vector<std::string> expected;
            for (const char* other : {"278", "378", "3BC"})
                if (std::string(other) != port)
                    expected.push_back(std::string("Port ") + other + " Not Responding");
            EXPECT_EQ(notResponding, expected) << name;
            const std::string found =
                std::string("VOLTRIX-") + model + " Device was FOUND at Port: " + port;
            EXPECT_NE(std::find(lines.begin(), lines.end(), found), lines.end()) << name << r.out;
            ASSERT_FALSE(lines.empty()) << name;
            EXPECT_EQ(lines.back(),
                      std::string("Found a model ") + model + " board on " + port + "h")
                << name;
            // Without -v the result alone.
            const DetectRun plain = Run(std::string("virtual:") + model + "@" + port, false);
            EXPECT_EQ(plain.out, lines.back() + "\n") << name;
        }
    }
}

TEST_F(DetectCommandTest, NoBoardExitsWithOne) {
    const DetectRun r = Run("none");
    EXPECT_EQ(r.status, 1) << r.out;
    const auto lines = Messages(r.out);
    ASSERT_GE(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0], "Port 278 Not Responding");
    EXPECT_EQ(lines[1], "Port 378 Not Responding");
    EXPECT_EQ(lines[2], "Port 3BC Not Responding");
    // The advice names what to try next, once.
    const DetectRun plain = Run("none", false);
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.out, "");
    EXPECT_NE(plain.err.find("--board virtual"), std::string::npos) << plain.err;
    EXPECT_EQ(plain.err.find("--board virtual"), plain.err.rfind("--board virtual")) << plain.err;
    EXPECT_EQ(plain.err.find("Test LPT Ports"), std::string::npos) << plain.err;
}

}  // namespace
}  // namespace voltrix
