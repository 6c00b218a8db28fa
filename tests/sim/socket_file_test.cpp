#include "sim/socket_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace voltrix::sim {
namespace {

TEST(SocketFile, LoadsAFileOfTheChipsSizeAndRefusesAnyOther) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "voltrix-socket-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/chip.bin";
    struct Case {
        const char* name;
        std::string file;  // "-" = no file
        bool accepted;
        std::vector<std::uint8_t> expected;  // when accepted
        const char* error;                   // when refused
    };
    const Case cases[] = {
        {"missing file is an erased chip", "-", true, {0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {"exact size", std::string("\x01\x02\x03\x04", 4), true, {0x01, 0x02, 0x03, 0x04}, ""},
        {"short file",
         std::string("\x01\x02", 2),
         false,
         {},
         "holds 2 bytes, but the chip in the socket holds 4: refused, nothing was written"},
        {"long file",
         std::string("\x01\x02\x03\x04\x05", 5),
         false,
         {},
         "holds 5 bytes, but the chip in the socket holds 4"},
        {"empty file", "", false, {}, "holds 0 bytes"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        if (c.file != "-")
            std::ofstream(path, std::ios::binary) << c.file;
        std::vector<std::uint8_t> contents(4, 0x00);
        std::string error;
        EXPECT_EQ(LoadSocketFile(path, contents, error), c.accepted) << c.name << ": " << error;
        if (c.accepted)
            EXPECT_EQ(contents, c.expected) << c.name;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    const std::vector<std::uint8_t> saved{0x00, 0x7E, 0xFF, 0x80};
    ASSERT_TRUE(SaveSocketFile(path, saved, error)) << error;
    std::vector<std::uint8_t> loaded(4);
    ASSERT_TRUE(LoadSocketFile(path, loaded, error)) << error;
    EXPECT_EQ(loaded, saved);
    EXPECT_FALSE(SaveSocketFile(folder + "/missing/chip.bin", saved, error));
    EXPECT_NE(error.find("missing/chip.bin"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

TEST(SocketFile, OneRunAtATimeHoldsTheLock) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "voltrix-socket-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/chip.bin";
    std::string error;
    {
        SocketFileLock first;
        ASSERT_TRUE(first.Acquire(path, error)) << error;
        SocketFileLock second;
        EXPECT_FALSE(second.Acquire(path, error));
        EXPECT_NE(error.find("is in use by another run"), std::string::npos) << error;
    }
    {
        SocketFileLock afterwards;
        EXPECT_TRUE(afterwards.Acquire(path, error)) << "released with its holder: " << error;
        EXPECT_FALSE(std::filesystem::exists(path)) << "locking creates no socket file";
    }
    // Released first: Windows removes no file that is still open.
    std::filesystem::remove_all(folder);
}

// Readers share the lock, a writer holds it alone, and the lock file goes
// with its last holder.
TEST(SocketFile, ReadersShareTheLockAndTheLastOneRemovesIt) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "voltrix-socket-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/chip.bin";
    const std::string lockFile = path + ".lock";
    std::string error;
    {
        SocketFileLock first, second, writer;
        ASSERT_TRUE(first.Acquire(path, error, SocketLockMode::kShared)) << error;
        EXPECT_TRUE(second.Acquire(path, error, SocketLockMode::kShared)) << error;
        EXPECT_FALSE(writer.Acquire(path, error, SocketLockMode::kExclusive));
        EXPECT_NE(error.find("is in use by another run"), std::string::npos) << error;
        first.Release();
        EXPECT_TRUE(std::filesystem::exists(lockFile)) << "the second reader still holds it";
        second.Release();
        EXPECT_FALSE(std::filesystem::exists(lockFile)) << "removed by the last holder";
        ASSERT_TRUE(writer.Acquire(path, error, SocketLockMode::kExclusive)) << error;
        SocketFileLock reader;
        EXPECT_FALSE(reader.Acquire(path, error, SocketLockMode::kShared));
        EXPECT_TRUE(writer.Held());
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace voltrix::sim
