#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "front/settings_store.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

const char kUserFile[] =
    "; written by hand\n"
    "[Settings]\n"
    "MainLeft = 120\n"
    "# the top, kept\n"
    "MainTop=300\n"
    "\n"
    "[Other]\n"
    "Key=Value\n";

struct SetCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    const char* expected;  // the file afterwards
};

class SettingsStoreSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SettingsStoreSetTest, ChangesOnlyWhatChanged) {
    const SetCase& c = GetParam();
    test::TempFolder dir;
    const std::string path = dir.Write("voltrix.conf", std::string(kUserFile));
    SettingsStore store(path);
    ASSERT_TRUE(store.Set(c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(dir.Read("voltrix.conf"), c.expected) << c.name;
    EXPECT_EQ(SettingsStore(path).Get(c.section, c.key), c.value) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreSetTest,
    ::testing::Values(
        SetCase{"ValueReplacedInPlace", "Settings", "MainLeft", "150",
                "; written by hand\n[Settings]\nMainLeft = 150\n# the top, kept\nMainTop=300\n\n"
                "[Other]\nKey=Value\n"},
        SetCase{"NewKeyAfterItsSectionsLastKey", "Settings", "MainWidth", "9000",
                "; written by hand\n[Settings]\nMainLeft = 120\n# the top, kept\nMainTop=300\n"
                "MainWidth=9000\n\n[Other]\nKey=Value\n"},
        SetCase{"NewSectionAtTheEnd", "Window", "Trace", "on",
                "; written by hand\n[Settings]\nMainLeft = 120\n# the top, kept\nMainTop=300\n\n"
                "[Other]\nKey=Value\n\n[Window]\nTrace=on\n"}),
    [](const ::testing::TestParamInfo<SetCase>& p) { return std::string(p.param.name); });

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The atomic save replaces the file (a new inode); an unchanged value must
// not replace it at all.
TEST(SettingsStoreTest, AnUnchangedValueWritesNothing) {
    test::TempFolder dir;
    const std::string path = dir.Write("voltrix.conf", std::string(kUserFile));
    const ino_t before = InodeOf(path);
    SettingsStore store(path);
    EXPECT_TRUE(store.Set("Settings", "MainTop", "300"));
    EXPECT_TRUE(store.Set("Settings", "MainLeft", "120"));
    EXPECT_EQ(InodeOf(path), before);
    EXPECT_EQ(dir.Read("voltrix.conf"), kUserFile);
}

// A settings file that could not be read is never written over.
TEST(SettingsStoreTest, AFileThatWasNotReadIsNotReplaced) {
    test::TempFolder dir;
    const std::string big =
        dir.Write("big.conf", "[Settings]\nMainLeft=1\n" +
                                  std::string(SettingsStore::kMaxFileBytes, ';') + "\n");
    std::vector<std::string> paths{big};
#ifndef _WIN32
    // Windows has no FIFOs in its file system.
    const std::string fifo = dir.Path("fifo.conf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    paths.push_back(fifo);
#endif
    for (const std::string& path : paths) {
        SettingsStore store(path);
        EXPECT_NE(store.LoadError(), "") << path;
        EXPECT_FALSE(store.Set("Settings", "MainLeft", "5")) << path;
    }
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
#endif
    EXPECT_EQ(std::filesystem::file_size(big), 22 + SettingsStore::kMaxFileBytes + 1);
}

}  // namespace
}  // namespace voltrix
