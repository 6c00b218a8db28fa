#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/os/state_folder.h"
#include "support/temp_folder.h"

namespace voltrix::os {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts it back afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StateFolderTest, ComesFromXdgThenHomeAndNeverFromASharedPlace) {
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        std::string config, cache;
    };
    const Case cases[] = {
        {"XDG first", "/x", "/h", "/x/voltrix", "/x/voltrix"},
        {"HOME without XDG", nullptr, "/h", "/h/.config/voltrix", "/h/.cache/voltrix"},
        {"a relative XDG value is ignored", "rel", "/h", "/h/.config/voltrix", "/h/.cache/voltrix"},
        {"neither", nullptr, nullptr, "", ""},
        {"a relative HOME counts as none", nullptr, "h", "", ""},
    };
    for (const Case& c : cases) {
        ScopedVariable config("XDG_CONFIG_HOME", c.xdg);
        ScopedVariable cache("XDG_CACHE_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(UserStateFolder(StateKind::Config), c.config) << c.name;
        EXPECT_EQ(UserStateFolder(StateKind::Cache), c.cache) << c.name;
    }
}

TEST(StateFolderTest, RefusesFoldersOthersCouldHavePlantedFilesIn) {
    test::TempFolder dir;
    fs::create_directories(dir.Path("elsewhere"));
    fs::create_symlink(dir.Path("elsewhere"), dir.Path("linked"));
    fs::create_directories(dir.Path("shared"));
    ::chmod(dir.Path("shared").c_str(), 0777);
    dir.Write("file", "");
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"new", true}, {"elsewhere", true}, {"linked", false}, {"shared", false}, {"file", false}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(PrepareStateFolder(dir.Path(c.name), error), c.safe) << c.name << ": " << error;
        EXPECT_EQ(error.empty(), c.safe) << c.name;
    }
    struct stat st {};
    ASSERT_EQ(::stat(dir.Path("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace voltrix::os
