// voltrix-cli.exe on the InpOut32 port backend, run under Wine with the
// fake port-access DLL (a virtual board behind Out32/Inp32) beside it.
// Skipped unless the Windows build hands in the program, the fake DLL and
// the Wine runner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/started_program.h"
#include "windows/wine_program.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

using test::ExeRun;

class InpoutPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cli_ = test::EnvValue("VOLTRIX_WINDOWS_CLI");
        fakeDll_ = test::EnvValue("VOLTRIX_FAKE_INPOUT");
        wineRun_ = test::EnvValue("VOLTRIX_WINE_RUN");
        if (cli_.empty() || fakeDll_.empty() || wineRun_.empty())
            GTEST_SKIP() << "no Windows build to run (VOLTRIX_WINDOWS_CLI, VOLTRIX_FAKE_INPOUT, "
                            "VOLTRIX_WINE_RUN)";
        // A program folder of its own: a found board writes voltrix6.ini
        // there, and the DLL is looked for there first.
        fs::copy_file(cli_, dir_.path() / "voltrix-cli.exe");
    }

    void InstallFakeDriver() const { fs::copy_file(fakeDll_, dir_.path() / "inpoutx64.dll"); }

    // env: NAME=value words for the fake DLL.
    ExeRun Run(const std::vector<std::string>& env, const std::vector<std::string>& args) const {
        return test::RunUnderWine(wineRun_, (dir_.path() / "voltrix-cli.exe").string(), env, args,
                                  Path("stderr.txt"));
    }

    std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
    static std::string ReadAll(const std::string& path) { return test::ReadWholeText(path); }

    test::TempWorkingDirectory dir_;
    std::string cli_;
    std::string fakeDll_;
    std::string wineRun_;
};

TEST_F(InpoutPortTest, DetectsEachModelThroughThePortDriver) {
    InstallFakeDriver();
    struct Case {
        const char* board;  // the fake's MODEL@PORT
        const char* option;
        const char* found;
        const char* fileLine;
    };
    const Case cases[] = {
        {"4@378", "--board=inpout", "VOLTRIX-4 Device was FOUND at Port: 378", "IO_PORT = 378"},
        {"5@278", "", "VOLTRIX-5 Device was FOUND at Port: 278", "IO_PORT = 278"},
        {"6@3BC", "", "VOLTRIX-6 Device was FOUND at Port: 3BC", "IO_PORT = 3BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        fs::remove(dir_.path() / "voltrix6.ini");
        std::vector<std::string> args;
        if (*c.option) {
            args.push_back("--board");
            args.push_back("inpout");
        }
        args.push_back("detect");
        const ExeRun run = Run({std::string("VOLTRIX_FAKE_INPOUT_BOARD=") + c.board}, args);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_NE(run.out.find(c.found), std::string::npos) << run.out;
        EXPECT_NE(ReadAll(Path("voltrix6.ini")).find(c.fileLine), std::string::npos)
            << "the port/model file names the port found";
    }
}

TEST_F(InpoutPortTest, ProgramsVerifiesAndReadsBackA27C256FromANonAsciiPath) {
    InstallFakeDriver();
    // Mostly erased, so the real-time programming pulses stay few.
    std::string image(32768, '\xFF');
    for (std::size_t i = 0; i < image.size(); i += 61)
        image[i] = static_cast<char>((i * 13 + 1) & 0x7F);
    const fs::path folder = dir_.path() / "Prüfmuster für Ärger";
    fs::create_directory(folder);
    const std::string codeFile = (folder / "bild-é.bin").string();
    std::ofstream(codeFile, std::ios::binary) << image;
    const std::vector<std::string> env = {"VOLTRIX_FAKE_INPOUT_BOARD=6@378",
                                          "VOLTRIX_FAKE_INPOUT_CHIP=27C256",
                                          "VOLTRIX_FAKE_INPOUT_SOCKET=" + Path("socket.bin")};

    const ExeRun program =
        Run(env, {"--yes", "program", "27C256", codeFile, "--blank-check", "--verify"});
    EXPECT_EQ(program.status, 0) << program.out << program.err;
    EXPECT_NE(program.out.find("Programming Device Successfull"), std::string::npos) << program.out;
    EXPECT_NE(program.out.find("Device Contents MATCHES with Buffer Contents"), std::string::npos);
    EXPECT_TRUE(ReadAll(Path("socket.bin")) == image) << "the chip holds the image";

    const std::string backFile = (folder / "zurück.bin").string();
    const ExeRun read = Run(env, {"read", "27C256", backFile});
    EXPECT_EQ(read.status, 0) << read.out << read.err;
    EXPECT_TRUE(ReadAll(backFile) == image) << "the file read back differs from the image";
}

TEST_F(InpoutPortTest, MissingDriverIsOneLineWithTheFixAndTheBoardIsNotFound) {
    struct Case {
        const char* name;
        bool dll;
        const char* reason;
    };
    const Case cases[] = {
        {"no DLL", false, "Cannot load inpoutx64.dll"},
        {"driver not open", true, "The InpOut32 port driver is not open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dll && !fs::exists(dir_.path() / "inpoutx64.dll"))
            InstallFakeDriver();
        const ExeRun run = Run({"VOLTRIX_FAKE_INPOUT_DRIVER=closed"}, {"detect"});
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_NE(run.out.find("NO HARDWARE FOUND"), std::string::npos) << run.out;
        const std::string line = "voltrix-cli: " + std::string(c.reason);
        EXPECT_EQ(run.err.find(line), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_NE(run.err.find("run voltrix once as administrator"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir_.path() / "voltrix6.ini")) << "no board, no port/model file";
    }
}

}  // namespace
}  // namespace voltrix
