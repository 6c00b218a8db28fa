#include "front/recent_files.h"
#include "front/recent_files_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFilesTest, NewestFirstAtMostEightStoredOnChange) {
    struct Case {
        const char* name;
        Paths stored;                                     // File1.. in the store before
        std::vector<std::pair<char, std::string>> steps;  // 'a'dd or 'r'emove
        Paths expected;
    };
    const Case cases[] = {
        {"added on top", {"/a", "/b"}, {{'a', "/c"}}, {"/c", "/a", "/b"}},
        {"a listed file moves up", {"/a", "/b", "/c"}, {{'a', "/c"}}, {"/c", "/a", "/b"}},
        {"the ninth pushes the oldest off",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"},
         {{'a', "/9"}},
         {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {"removed", {"/a", "/b", "/c"}, {{'r', "/b"}}, {"/a", "/c"}},
        {"blanks and repeats in the store are skipped", {"/a", "", "/a", "/b"}, {}, {"/a", "/b"}},
        {"an empty name is not added", {"/a"}, {{'a', ""}}, {"/a"}},
    };
    for (const Case& c : cases) {
        test::FakeSettings<> platform;
        for (std::size_t i = 0; i < c.stored.size(); ++i)
            platform.SaveSetting("RecentFiles", "File" + std::to_string(i + 1), c.stored[i]);
        RecentFiles recent(platform);
        recent.Load();
        for (const auto& [kind, path] : c.steps) {
            if (kind == 'a')
                recent.Add(path);
            else
                recent.Remove(path);
        }
        EXPECT_EQ(recent.Paths(), c.expected) << c.name;
        // What a restart reads back.
        RecentFiles again(platform);
        again.Load();
        EXPECT_EQ(again.Paths(), c.expected) << c.name;
    }
}

TEST(RecentFilesTest, TheNewestAgainWritesNothing) {
    test::FakeSettings<> platform;
    RecentFiles recent(platform);
    recent.Add("/a");
    platform.settings.clear();
    recent.Add("/a");
    EXPECT_TRUE(platform.settings.empty());
}

TEST(RecentFilesMenuTest, CaptionsNumberTheEntriesAndKeepAmpersands) {
    EXPECT_EQ(RecentFilesMenu::Caption(0, "/a/image.hex"), "&1 /a/image.hex");
    EXPECT_EQ(RecentFilesMenu::Caption(7, "/a/b&c&&d.bin"), "&8 /a/b&&c&&&&d.bin");
}

// Whichever way a code file came in, it is listed once by its full path;
// the file the start-up loaded is not listed again, nor is an empty name.
TEST(RecentFilesMenuTest, ANewCodeFileIsListedOnceByItsFullPath) {
    test::FakeSettings<> platform;
    RecentFilesMenu menu(platform);
    menu.Start("started.hex");
    EXPECT_FALSE(menu.NoteCodeFile("started.hex"));
    EXPECT_TRUE(menu.Paths().empty());
    EXPECT_TRUE(menu.NoteCodeFile("sub/../image.hex"));
    const std::string full = (std::filesystem::current_path() / "image.hex").string();
    EXPECT_EQ(menu.Paths(), Paths{full});
    EXPECT_FALSE(menu.NoteCodeFile("sub/../image.hex"));
    EXPECT_FALSE(menu.NoteCodeFile(""));
    EXPECT_EQ(menu.Paths(), Paths{full});
}

// An entry that did not open leaves the list only when its file is gone;
// Clear list empties the list and the store.
TEST(RecentFilesMenuTest, AGoneFileLeavesTheListAndClearEmptiesIt) {
    test::TempFolder folder;
    const std::string kept = folder.Write("kept.bin", std::string("\x01"));
    const std::string gone = folder.Path("gone.bin");
    test::FakeSettings<> platform;
    platform.SaveSetting("RecentFiles", "File1", gone);
    platform.SaveSetting("RecentFiles", "File2", kept);
    RecentFilesMenu menu(platform);
    menu.Start("");
    EXPECT_FALSE(menu.OpenFailed(kept));
    EXPECT_TRUE(menu.OpenFailed(gone));
    EXPECT_FALSE(menu.OpenFailed(gone));
    EXPECT_EQ(menu.Paths(), Paths{kept});
    menu.Clear();
    EXPECT_TRUE(menu.Paths().empty());
    RecentFiles again(platform);
    again.Load();
    EXPECT_TRUE(again.Paths().empty());
}

}  // namespace
}  // namespace voltrix
