#include "sim/socket_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace voltrix::sim {
namespace {

TEST(SocketFile, LoadsWhatWasSavedAndFillsTheRestErased) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "voltrix-socket-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/chip.bin";
    struct Case {
        const char* name;
        std::string file;  // "-" = no file
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        {"missing file is an erased chip", "-", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"short file", std::string("\x01\x02", 2), {0x01, 0x02, 0xFF, 0xFF}},
        {"long file is cut", std::string("\x01\x02\x03\x04\x05", 5), {0x01, 0x02, 0x03, 0x04}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        if (c.file != "-")
            std::ofstream(path, std::ios::binary) << c.file;
        std::vector<std::uint8_t> contents(4, 0x00);
        std::string error;
        EXPECT_TRUE(LoadSocketFile(path, contents, error)) << c.name << ": " << error;
        EXPECT_EQ(contents, c.expected) << c.name;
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

}  // namespace
}  // namespace voltrix::sim
