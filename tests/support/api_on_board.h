#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_api.h"
#include "sim/chip_factory.h"
#include "support/board_program.h"

namespace voltrix::test {

// The command interface on a virtual model-6 board, driven only through
// its requests and result records.
struct ApiOnBoard {
    explicit ApiOnBoard(int model = 6) : board(model, 0x378), api(platform, board) {
        platform.programDirectory = temp.path().string();
        platform.board = &board;
        api.Start();
    }

    // The row's chip in the socket, with faults; its cells.
    std::vector<std::uint8_t>& Insert(DeviceKey key, const std::vector<std::string>& faults = {}) {
        std::string error;
        auto chip = sim::MakeChip(key, faults, error);
        EXPECT_EQ(error, "");
        sim::SocketChip* held = chip.get();
        board.Insert(std::move(chip));
        return held->Contents();
    }

    // Selects the row with its default options.
    void Select(DeviceKey key) {
        ASSERT_TRUE(api.Select(key).available);
        ASSERT_TRUE(api.SetOptions({}).accepted);
    }

    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (temp.path() / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    test::TempFolder temp;
    test::BoardPlatform platform;
    sim::VirtualBoard board;
    CommandApi api;
};

// Bytes of every value, no two pages alike.
inline std::vector<std::uint8_t> Pattern(std::size_t size, int seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] =
            static_cast<std::uint8_t>(i * 7 + (i >> 8) * 13 + static_cast<std::size_t>(seed) * 41);
    return bytes;
}

}  // namespace voltrix::test
