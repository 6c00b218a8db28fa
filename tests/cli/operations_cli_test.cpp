#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/shell_run.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs voltrix-cli on the virtual board with a 27C256 whose contents live in
// the socket file; stdin is not a terminal.
class OperationsCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* cli = std::getenv("VOLTRIX_CLI");
        if (!cli)
            GTEST_SKIP() << "VOLTRIX_CLI not set";
        cli_ = cli;
        std::string tmpl = (fs::temp_directory_path() / "voltrix-cli-ops-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty())
            fs::remove_all(dir_, ec);
    }

    CliRun Run(const std::vector<std::string>& args) {
        std::string command =
            Quote(cli_) + " --board virtual:6 --chip 27C256 --socket " + Quote(Path("socket.bin"));
        for (const auto& a : args)
            command += " " + Quote(a);
        command += " </dev/null 2>" + Quote(Path("stderr.txt"));
        const voltrix::test::ShellRun shell = voltrix::test::RunShell(command);
        return {shell.status, shell.out};
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadAll(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static std::string Image() {
        std::string bytes(32768, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 37 + (i >> 8)) & 0xFF);
        return bytes;
    }

    std::string cli_;
    fs::path dir_;
};

TEST_F(OperationsCliTest, ProgramWithYesThenReadBackGivesTheSameFile) {
    Write("image.bin", Image());
    const CliRun program =
        Run({"--yes", "program", "27C256", Path("image.bin"), "--blank-check", "--verify"});
    EXPECT_EQ(program.status, 0) << program.out << ReadAll("stderr.txt");
    EXPECT_NE(program.out.find("Programming Device Successfull"), std::string::npos);
    EXPECT_NE(program.out.find("Device Contents MATCHES with Buffer Contents"), std::string::npos);

    const CliRun read = Run({"read", "27C256", Path("back.bin")});
    EXPECT_EQ(read.status, 0) << read.out;
    EXPECT_TRUE(ReadAll("back.bin") == Image()) << "the file read back differs from the image";
}

TEST_F(OperationsCliTest, ProgramWithoutAnAnswerIsCancelledAndFails) {
    Write("image.bin", Image());
    const CliRun run = Run({"program", "27C256", Path("image.bin")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Programming was Canceled by Operator"), std::string::npos);
    EXPECT_EQ(ReadAll("socket.bin").find_first_not_of('\xFF'), std::string::npos)
        << "the chip stays erased";
}

struct StatusCase {
    const char* name;
    bool chipHoldsImage;
    std::vector<std::string> args;  // "@image" stands for the image file
    int status;
    const char* line;
};

TEST_F(OperationsCliTest, ExitStatusFollowsTheOutcome) {
    const StatusCase cases[] = {
        {"blank chip", false, {"blank", "27C256"}, 0, "Device IS BLANK (ERASED)"},
        {"chip not blank", true, {"blank", "27C256"}, 1, "Device IS NOT BLANK (ERASED)"},
        {"verify matches",
         true,
         {"verify", "27C256", "@image"},
         0,
         "Device Contents MATCHES with Buffer Contents"},
        {"verify differs",
         false,
         {"verify", "27C256", "@image"},
         1,
         "Device Memory DOES NOT VERIFY with Buffer Contents"},
        {"file refused", false, {"verify", "27C256", "@missing"}, 1, ""},
        {"device view", true, {"show", "27C256", "1"}, 0, "000100| "},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write("image.bin", Image());
        Write("socket.bin", c.chipHoldsImage ? Image() : std::string(32768, '\xFF'));
        std::vector<std::string> args;
        for (const auto& a : c.args)
            args.push_back(a == "@image"     ? Path("image.bin")
                           : a == "@missing" ? Path("missing.bin")
                                             : a);
        const CliRun run = Run(args);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    }
}

}  // namespace
