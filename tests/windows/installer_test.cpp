// The Windows zip and installer under Wine, in the test prefix. The
// installer: a silent install, voltrix-cli.exe from Program Files (a virtual
// 27C256 programmed from an Intel HEX file made by srec_cat and read back to
// S-records srec_cat turns into the same image; a real board's port/model
// file kept in %APPDATA%), then a silent uninstall that leaves nothing
// behind. Skipped unless the Windows build hands in its packages and the
// Wine runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/board_program.h"
#include "support/started_program.h"
#include "windows/wine_program.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInstalledExe = "C:\\Program Files\\voltrix\\voltrix-cli.exe";

class WindowsInstallerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setup_ = test::EnvValue("VOLTRIX_WINDOWS_SETUP");
        wineRun_ = test::EnvValue("VOLTRIX_WINE_RUN");
        fakeDll_ = test::EnvValue("VOLTRIX_FAKE_INPOUT");
        const std::string prefix = test::EnvValue("WINEPREFIX");
        if (setup_.empty() || wineRun_.empty() || fakeDll_.empty() || prefix.empty())
            GTEST_SKIP() << "no Windows installer to run (VOLTRIX_WINDOWS_SETUP, "
                            "VOLTRIX_WINE_RUN, VOLTRIX_FAKE_INPOUT, WINEPREFIX)";
        if (test::RunShell("command -v srec_cat >/dev/null").status != 0)
            GTEST_SKIP() << "srec_cat (Debian package srecord) is not installed";
        ASSERT_TRUE(fs::exists(setup_)) << setup_ << " is missing: make windows-package builds it";
        driveC_ = fs::path(prefix) / "drive_c";
        folder_ = driveC_ / "Program Files" / "voltrix";
        menu_ = driveC_ / "ProgramData/Microsoft/Windows/Start Menu/Programs/voltrix";
        // What an earlier, interrupted run may have left.
        if (fs::exists(folder_ / "uninstall.exe"))
            Uninstall();
        fs::remove_all(folder_);
        RemoveRoamingPortModelFiles();
    }

    test::ExeRun Wine(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}) const {
        return test::RunUnderWine(wineRun_, program, env, args, Path("stderr.txt"));
    }

    // The uninstaller runs a copy of itself from elsewhere and returns at
    // once; run that copy here, so the test waits for it. _?= names the
    // folder it uninstalls and takes the rest of the command line as it
    // stands, unquoted, which cmd passes on.
    test::ExeRun Uninstall() const {
        fs::copy_file(folder_ / "uninstall.exe", dir_.path() / "uninstall-copy.exe",
                      fs::copy_options::overwrite_existing);
        std::string copy = "Z:" + Path("uninstall-copy.exe");
        std::replace(copy.begin(), copy.end(), '/', '\\');
        return Wine("cmd", {"/c", copy + " /S _?=C:\\Program Files\\voltrix"});
    }
    void SetUserPath(const std::string& value) const {
        Wine("reg",
             {"add", "HKCU\\Environment", "/v", "Path", "/t", "REG_EXPAND_SZ", "/d", value, "/f"});
    }

    // What the registry says of a file extension (empty when nothing).
    std::string ClassOf(const std::string& extension) const {
        const test::ExeRun query = Wine("reg", {"query", "HKLM\\Software\\Classes\\" + extension});
        return query.status == 0 ? query.out : std::string();
    }

    std::string UserPath() const {
        return Wine("reg", {"query", "HKCU\\Environment", "/v", "Path"}).out;
    }

    // voltrix6.ini in the roaming application-data folder of each Wine user.
    std::vector<fs::path> RoamingPortModelFiles() const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& user : fs::directory_iterator(driveC_ / "users", ec)) {
            const fs::path file = user.path() / "AppData/Roaming/voltrix/voltrix6.ini";
            if (fs::exists(file))
                found.push_back(file);
        }
        return found;
    }
    void RemoveRoamingPortModelFiles() const {
        for (const fs::path& file : RoamingPortModelFiles())
            fs::remove(file);
    }

    std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
    bool SrecCat(const std::string& arguments) const {
        return test::RunShell("srec_cat " + arguments + " 2>/dev/null").status == 0;
    }

    test::TempWorkingDirectory dir_;
    std::string setup_;
    std::string wineRun_;
    std::string fakeDll_;
    fs::path driveC_;
    fs::path folder_;
    fs::path menu_;
};

TEST_F(WindowsInstallerTest, InstallsRunsFromProgramFilesAndUninstallsWithoutATrace) {
    // The user's own PATH entries stay as they were.
    const std::string ownPath = "C:\\tools;%USERPROFILE%\\bin";
    SetUserPath(ownPath);
    // A file type another program had: the uninstaller gives it back.
    Wine("reg", {"add", "HKLM\\Software\\Classes\\.mot", "/ve", "/d", "OtherTool.File", "/f"});
    const test::ExeRun install = Wine(setup_, {"/S", "/ADDTOPATH", "/ASSOCIATE"});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    for (const char* file :
         {"voltrix.exe", "voltrix5.html", "init.wav", "done.wav", "slide.wav", "ok.wav",
          "error.wav", "voltrix-cli.exe", "README-Windows.txt", "LICENSE.txt", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(folder_ / file)) << file;
    EXPECT_FALSE(fs::exists(folder_ / "inpoutx64.dll")) << "the port driver is the user's to add";
    EXPECT_TRUE(fs::exists(menu_ / "voltrix command prompt.lnk"));
    EXPECT_TRUE(fs::exists(menu_ / "voltrix.lnk")) << "the window's own entry";
    for (const char* extension : {".hex", ".s19", ".mot"})
        EXPECT_NE(ClassOf(extension).find("voltrix.CodeFile"), std::string::npos)
            << extension << ": " << ClassOf(extension);
    const test::ExeRun opener = Wine(
        "reg", {"query", "HKLM\\Software\\Classes\\voltrix.CodeFile\\shell\\open\\command", "/ve"});
    EXPECT_NE(opener.out.find("C:\\Program Files\\voltrix\\voltrix.exe\" \"%1\""),
              std::string::npos)
        << opener.out;
    EXPECT_NE(UserPath().find("C:\\Program Files\\voltrix"), std::string::npos) << UserPath();

    const test::ExeRun version = Wine(kInstalledExe, {"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_NE(version.out.find(VOLTRIX_VERSION), std::string::npos) << version.out;

    // A virtual 27C256 from an Intel HEX file of srec_cat's, read back as
    // S-records.
    const std::vector<std::uint8_t> image = test::RandomBytes(32768, 0x1E);
    std::ofstream(Path("image.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    ASSERT_TRUE(SrecCat(Path("image.bin") + " -binary -o " + Path("image.hex") + " -intel"));
    const std::vector<std::string> board = {"--board", "virtual", "--socket", Path("chip.bin")};
    std::vector<std::string> program = board;
    // -v: the window's log lines too.
    program.insert(program.end(),
                   {"-v", "--yes", "program", "27C256", Path("image.hex"), "--verify"});
    const test::ExeRun programmed = Wine(kInstalledExe, program);
    EXPECT_EQ(programmed.status, 0) << programmed.out << programmed.err;
    EXPECT_NE(programmed.out.find("Device Contents MATCHES with Buffer Contents"),
              std::string::npos)
        << programmed.out;
    std::vector<std::string> read = board;
    read.insert(read.end(), {"read", "27C256", Path("back.s19")});
    const test::ExeRun readBack = Wine(kInstalledExe, read);
    EXPECT_EQ(readBack.status, 0) << readBack.out << readBack.err;
    ASSERT_TRUE(SrecCat(Path("back.s19") + " -motorola -o " + Path("back.bin") + " -binary"));
    EXPECT_TRUE(test::ReadWholeText(Path("back.bin")) == std::string(image.begin(), image.end()))
        << "the S-record file read back differs from the image";

    // A real board found from Program Files keeps its port/model file in
    // %APPDATA%\voltrix, never beside the program. The user puts the port
    // driver's DLL in the program's folder, and takes it out again before
    // uninstalling.
    fs::copy_file(fakeDll_, folder_ / "inpoutx64.dll");
    const test::ExeRun detect =
        Wine(kInstalledExe, {"detect"}, {"VOLTRIX_FAKE_INPOUT_BOARD=6@378"});
    EXPECT_EQ(detect.status, 0) << detect.out << detect.err;
    EXPECT_FALSE(fs::exists(folder_ / "voltrix6.ini"));
    const std::vector<fs::path> roaming = RoamingPortModelFiles();
    ASSERT_EQ(roaming.size(), 1u) << "voltrix6.ini in %APPDATA%\\voltrix";
    EXPECT_NE(test::ReadWholeText(roaming[0].string()).find("IO_PORT = 378"), std::string::npos);
    RemoveRoamingPortModelFiles();
    fs::remove(folder_ / "inpoutx64.dll");

    const test::ExeRun uninstall = Uninstall();
    EXPECT_EQ(uninstall.status, 0) << uninstall.out << uninstall.err;
    EXPECT_FALSE(fs::exists(folder_)) << "the program folder is gone";
    EXPECT_FALSE(fs::exists(menu_)) << "the Start-menu folder is gone";
    EXPECT_EQ(UserPath().find("C:\\Program Files\\voltrix"), std::string::npos) << UserPath();
    EXPECT_NE(UserPath().find("REG_EXPAND_SZ    " + ownPath + "\r\n"), std::string::npos)
        << UserPath();
    const test::ExeRun key = Wine(
        "reg", {"query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\voltrix"});
    EXPECT_NE(key.status, 0) << "the uninstall entry is gone: " << key.out;
    // The file types: the one that had no program has none again, the
    // other tool has its own back, and the program's own type is gone.
    EXPECT_EQ(ClassOf(".hex").find("voltrix"), std::string::npos) << ClassOf(".hex");
    EXPECT_EQ(ClassOf(".s19").find("voltrix"), std::string::npos) << ClassOf(".s19");
    EXPECT_NE(ClassOf(".mot").find("OtherTool.File"), std::string::npos) << ClassOf(".mot");
    EXPECT_NE(Wine("reg", {"query", "HKLM\\Software\\Classes\\voltrix.CodeFile"}).status, 0);
    Wine("reg", {"delete", "HKLM\\Software\\Classes\\.mot", "/f"});
}

// The zip: the window with its help and sounds, the command-line program,
// the README for Windows and the licence, nothing else; the programs run
// from wherever they are unpacked.
TEST(WindowsZipTest, HoldsTheProgramItsReadmeAndTheLicence) {
    const std::string zip = test::EnvValue("VOLTRIX_WINDOWS_ZIP");
    const std::string wineRun = test::EnvValue("VOLTRIX_WINE_RUN");
    if (zip.empty() || wineRun.empty())
        GTEST_SKIP() << "no Windows zip to look at (VOLTRIX_WINDOWS_ZIP, VOLTRIX_WINE_RUN)";
    ASSERT_TRUE(fs::exists(zip)) << zip << " is missing: make windows-package builds it";
    test::TempWorkingDirectory dir;
    ASSERT_EQ(test::RunShell("unzip -q " + test::ShellQuote(zip) + " -d " +
                             test::ShellQuote(dir.path().string()))
                  .status,
              0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"LICENSE.txt", "README-Windows.txt", "done.wav",
                                               "error.wav", "init.wav", "ok.wav", "slide.wav",
                                               "voltrix-cli.exe", "voltrix.exe", "voltrix5.html"}));
    const std::string readme = test::ReadWholeText((dir.path() / "README-Windows.txt").string());
    for (const char* said : {"inpoutx64.dll", "%APPDATA%\\voltrix", "voltrix-cli --version",
                             "voltrix.exe",
                             "InpOut32/InpOutx64", "\r\n"})
        EXPECT_NE(readme.find(said), std::string::npos) << said;
    const std::string licence = test::ReadWholeText((dir.path() / "LICENSE.txt").string());
    EXPECT_NE(licence.find("CLI11"), std::string::npos) << "the notices of what the program holds";
    const test::ExeRun version =
        test::RunUnderWine(wineRun, (dir.path() / "voltrix-cli.exe").string(), {}, {"--version"},
                           (dir.path() / "stderr.txt").string());
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_NE(version.out.find(VOLTRIX_VERSION), std::string::npos) << version.out;
}

}  // namespace
}  // namespace voltrix
