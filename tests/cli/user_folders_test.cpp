#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/cli_process.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

// The runs of one session of the tool, from listing the devices to a
// program and read on the virtual board.
std::vector<std::vector<std::string>> SessionOfRuns(const test::TempFolder& dir) {
    return {
        {"devices"},
        {"--board", "virtual:6", "detect"},
        {"--board", "virtual:6", "--chip", "27C256", "--socket", dir.Path("socket.bin"), "--yes",
         "program", "27C256", dir.Path("image.bin")},
        {"--board", "virtual:6", "--chip", "27C256", "--socket", dir.Path("socket.bin"), "read",
         "27C256", dir.Path("read.bin")},
    };
}

class UserFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (test::CliPath().empty())
            GTEST_SKIP() << "VOLTRIX_CLI not set";
        fs::create_directories(dir.Path("home"));
        fs::create_directories(dir.Path("program"));
        fs::create_directories(dir.Path("tmp"));
        dir.Write("image.bin", std::string(32768, '\x5A'));
    }
    test::TempFolder dir{"voltrix-folders"};
};

// With its own XDG folders the tool leaves HOME as it found it.
TEST_F(UserFoldersTest, AFreshHomeStaysUntouched) {
    test::CliEnvironment env(dir.Path("home"), dir.Path("program"));
    env.keepXdg = false;
    env.extra = {"XDG_CONFIG_HOME=" + dir.Path("config"), "XDG_CACHE_HOME=" + dir.Path("cache")};
    for (const auto& args : SessionOfRuns(dir)) {
        const test::CliResult r = test::RunCli(args, env);
        EXPECT_EQ(r.status, 0) << args.back() << "\n" << r.err;
    }
    EXPECT_TRUE(fs::is_empty(dir.Path("home")));
    EXPECT_EQ(dir.Read("read.bin"), std::string(32768, '\x5A'));
}

// Without HOME and XDG folders nothing lands at a shared, guessable place:
// the temporary folder holds nothing afterwards, the working folder neither.
TEST_F(UserFoldersTest, WithoutHomeNoStateIsLeftInSharedFolders) {
    test::CliEnvironment env({}, dir.Path("program"));
    env.keepXdg = false;
    env.extra = {"TMPDIR=" + dir.Path("tmp")};
    for (const auto& args : SessionOfRuns(dir)) {
        const test::CliResult r = test::RunCli(args, env);
        EXPECT_EQ(r.status, 0) << args.back() << "\n" << r.err;
    }
    EXPECT_TRUE(fs::is_empty(dir.Path("tmp")));
}

// The settings file is the user's: runs that change nothing leave it byte
// for byte as it was, comments and order included.
TEST_F(UserFoldersTest, TheSettingsFileIsLeftAsItWas) {
    fs::create_directories(dir.Path("home/.config/voltrix"));
    const std::string settings =
        "; my voltrix settings\n"
        "[Settings]\n"
        "MainTop = 300   \n"
        "# kept left\n"
        "MainLeft=120\n"
        "MainWidth=9000\n"
        "MainHeight=7000\n"
        "\n"
        "[Other]\n"
        "Key=Value\n";
    dir.Write("home/.config/voltrix/voltrix.conf", settings);
    const test::CliEnvironment env(dir.Path("home"), dir.Path("program"));
    for (const auto& args : SessionOfRuns(dir)) {
        const test::CliResult r = test::RunCli(args, env);
        EXPECT_EQ(r.status, 0) << args.back() << "\n" << r.err;
        EXPECT_EQ(dir.Read("home/.config/voltrix/voltrix.conf"), settings) << args.back();
    }
}

}  // namespace
}  // namespace voltrix
