#include "front/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_platform.h"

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

}  // namespace
}  // namespace voltrix
