#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/cli_process.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

// Each file the tool reads, replaced by a FIFO nobody writes to or by a link
// to /dev/zero: the run ends (a blocked read would hang the test) with the
// file refused.
struct InputCase {
    const char* name;
    const char* file;  // where the hostile file stands, in the test folder
    std::vector<std::string> args;
    int status;
    const char* fifoText;  // in stdout or stderr with a FIFO; "" = nothing to see
    const char* zeroText;  // likewise with /dev/zero
};

class HostileInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(HostileInputTest, IsRefusedWithoutWaiting) {
    const InputCase& c = GetParam();
    if (test::CliPath().empty())
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    for (const bool fifo : {true, false}) {
        const std::string label = std::string(c.name) + (fifo ? " FIFO" : " /dev/zero");
        test::TempFolder dir("voltrix-input");
        fs::create_directories(dir.Path("home/.config/voltrix"));
        fs::create_directories(dir.Path("program"));
        const std::string path = dir.Path(c.file);
        if (fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << label;
        else
            fs::create_symlink("/dev/zero", path);
        std::vector<std::string> args;
        for (const std::string& a : c.args)
            args.push_back(a == "FILE" ? path : a);
        const test::CliResult r =
            test::RunCli(args, test::CliEnvironment(dir.Path("home"), dir.Path("program")));
        EXPECT_EQ(r.status, c.status) << label << "\n" << r.out << r.err;
        const std::string text = fifo ? c.fifoText : c.zeroText;
        EXPECT_NE((r.out + r.err).find(text), std::string::npos)
            << label << ": no \"" << text << "\" in\n"
            << r.out << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryInput, HostileInputTest,
    ::testing::Values(
        InputCase{
            "CodeFile", "image.bin", {"hexdump", "FILE"}, 1, "it is a FIFO", "it is a device"},
        InputCase{
            "SocketFile",
            "socket.bin",
            {"--board", "virtual:6", "--chip", "27C256", "--socket", "FILE", "blank", "27C256"},
            1,
            "it is a FIFO",
            "it is a device"},
        // Start-up reads both; the run goes on as without them.
        InputCase{"PortModelFile",
                  "program/voltrix6.ini",
                  {"-v", "--board", "virtual:6", "detect"},
                  0,
                  "VOLTRIX-6 Device was FOUND",
                  "VOLTRIX-6 Device was FOUND"},
        InputCase{"SettingsFile",
                  "home/.config/voltrix/voltrix.conf",
                  {"-v", "--board", "virtual:6", "detect"},
                  0,
                  "VOLTRIX-6 Device was FOUND",
                  "VOLTRIX-6 Device was FOUND"}),
    [](const ::testing::TestParamInfo<InputCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace voltrix
