#include "front/program_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/started_program.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Where the data and the port/model file are, for a build tree, an installed
// tree (bin/ beside share/voltrix/) and a named program folder.
TEST(ProgramFoldersTest, BuildTreeInstalledTreeAndNamedFolder) {
    test::TempWorkingDirectory dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "build" / "bin");
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "usr" / "share" / "voltrix");
    std::ofstream(root / "usr" / "share" / "voltrix" / "voltrix5.html") << "<html></html>";
    const std::string config = (root / "config").string();
    ScopedEnv xdg("XDG_CONFIG_HOME", config);
    ScopedEnv named("VOLTRIX_PROGRAM_DIR", std::nullopt);

    const std::string buildBin = (root / "build" / "bin").string();
    const ProgramFolders build = FindProgramFolders(buildBin);
    EXPECT_EQ(build.data, buildBin);
    EXPECT_EQ(build.portModel, buildBin);
    EXPECT_FALSE(build.named);

    const ProgramFolders installed = FindProgramFolders((root / "usr" / "bin").string());
    EXPECT_TRUE(fs::equivalent(installed.data, root / "usr" / "share" / "voltrix"));
    EXPECT_EQ(installed.portModel, config + "/voltrix") << "even where the user could write bin/";
    PreparePortModelFolder(installed);
    EXPECT_TRUE(fs::is_directory(config + "/voltrix"));
    EXPECT_EQ(fs::status(config + "/voltrix").permissions() & fs::perms::all, fs::perms::owner_all);

    {
        ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
        ScopedEnv home("HOME", (root / "home").string());
        EXPECT_EQ(FindProgramFolders((root / "usr" / "bin").string()).portModel,
                  (root / "home" / ".config" / "voltrix").string());
    }
    ScopedEnv program("VOLTRIX_PROGRAM_DIR", (root / "mine").string());
    const ProgramFolders mine = FindProgramFolders((root / "usr" / "bin").string());
    EXPECT_EQ(mine.data, (root / "mine").string());
    EXPECT_EQ(mine.portModel, (root / "mine").string());
    EXPECT_TRUE(mine.named);
}

// A build tree the user cannot write keeps the port/model file in the
// config folder too (root writes everywhere, so only others can see this).
TEST(ProgramFoldersTest, UnwritableProgramFolderUsesTheConfigFolder) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root can write every folder";
    test::TempWorkingDirectory dir;
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec);
    ScopedEnv xdg("XDG_CONFIG_HOME", (dir.path() / "config").string());
    ScopedEnv named("VOLTRIX_PROGRAM_DIR", std::nullopt);
    const ProgramFolders folders = FindProgramFolders(bin.string());
    EXPECT_EQ(folders.data, bin.string());
    EXPECT_EQ(folders.portModel, (dir.path() / "config" / "voltrix").string());
    fs::permissions(bin, fs::perms::owner_all);
}

}  // namespace
}  // namespace voltrix
