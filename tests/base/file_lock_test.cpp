#include "base/os/file_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace voltrix::os {
namespace {

namespace fs = std::filesystem;

TEST(FileLockTest, ExclusiveExcludesEveryOtherHolderSharedOnlyWriters) {
    struct Case {
        const char* name;
        FileLockKind first, second;
        FileLock::Taken expected;
    };
    const Case cases[] = {
        {"two readers", FileLockKind::kShared, FileLockKind::kShared, FileLock::Taken::kTaken},
        {"a writer after a reader", FileLockKind::kShared, FileLockKind::kExclusive,
         FileLock::Taken::kBusy},
        {"a reader after a writer", FileLockKind::kExclusive, FileLockKind::kShared,
         FileLock::Taken::kBusy},
        {"two writers", FileLockKind::kExclusive, FileLockKind::kExclusive, FileLock::Taken::kBusy},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const std::string path = folder.Path("chip.bin.lock");
        std::string reason;
        FileLock first, second;
        ASSERT_EQ(first.Open(path, reason), FileLock::Opened::kOpened) << c.name << ": " << reason;
        ASSERT_EQ(first.Take(c.first, reason), FileLock::Taken::kTaken) << c.name << ": " << reason;
        ASSERT_EQ(second.Open(path, reason), FileLock::Opened::kOpened) << c.name << ": " << reason;
        EXPECT_EQ(second.Take(c.second, reason), c.expected) << c.name;
    }
}

TEST(FileLockTest, ALoneHolderRemovesTheFileOnReleaseAClosedOneLeavesIt) {
    test::TempFolder folder;
    const std::string path = folder.Path("chip.bin.lock");
    std::string reason;
    {
        FileLock lock;
        ASSERT_EQ(lock.Open(path, reason), FileLock::Opened::kOpened) << reason;
        ASSERT_EQ(lock.Take(FileLockKind::kShared, reason), FileLock::Taken::kTaken) << reason;
        EXPECT_TRUE(lock.StillAtPath());
        lock.Close();
        EXPECT_FALSE(lock.IsOpen());
        EXPECT_TRUE(fs::exists(path)) << "closed, not released";
    }
    FileLock reader, other;
    ASSERT_EQ(reader.Open(path, reason), FileLock::Opened::kOpened) << reason;
    ASSERT_EQ(reader.Take(FileLockKind::kShared, reason), FileLock::Taken::kTaken) << reason;
    ASSERT_EQ(other.Open(path, reason), FileLock::Opened::kOpened) << reason;
    ASSERT_EQ(other.Take(FileLockKind::kShared, reason), FileLock::Taken::kTaken) << reason;
    reader.Release();
    EXPECT_TRUE(fs::exists(path)) << "another holder is left";
    other.Release();
    EXPECT_FALSE(fs::exists(path)) << "the last holder removes it";
}

#ifndef _WIN32
// Windows removes no file that is open, so only POSIX can lose the file
// between an open and a lock.
TEST(FileLockTest, AFileRemovedAfterTheOpenIsNoLongerAtItsPath) {
    test::TempFolder folder;
    const std::string path = folder.Path("chip.bin.lock");
    std::string reason;
    FileLock lock;
    ASSERT_EQ(lock.Open(path, reason), FileLock::Opened::kOpened) << reason;
    fs::remove(path);
    ASSERT_EQ(lock.Take(FileLockKind::kExclusive, reason), FileLock::Taken::kTaken) << reason;
    EXPECT_FALSE(lock.StillAtPath());
}
#endif

}  // namespace
}  // namespace voltrix::os
