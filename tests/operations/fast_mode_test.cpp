#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct FastRow {
    const char* entry;  // device list entry
    const char* chip;   // virtual chip in the socket
    // Every step of the row's programming is a fast sequence (the others
    // keep exact ones: the serial parts' bus, the AT29C256's identifier
    // read): it never drives the bus against the chip and ends with the
    // socket idle.
    bool ownSequence = true;
};

// Every row the operator can open, each with its own part.
const FastRow kRows[] = {
    {"Eprom 2732A", "2732A"},
    {"Eprom 2732B", "2732B"},
    {"Eprom 2732", "2732"},
    {"Eprom 27C32", "27C32"},
    {"Eprom 2764", "2764"},
    {"Eprom 27C64", "27C64"},
    {"Eprom 27128", "27128"},
    {"Eprom 27C128", "27C128"},
    {"Eprom 27256", "27256"},
    {"Eprom 27C256", "27C256"},
    {"Eprom 27C512", "27C512"},
    {"Eprom 27C1001", "27C1001"},
    {"Eprom 27C010", "27C010"},
    {"Eprom 27C2001", "27C2001"},
    {"Eprom 27C020", "27C020"},
    {"Eprom 27C4001", "27C4001"},
    {"Eprom 27C040", "27C040"},
    {"Eprom 27C801", "27C801"},
    {"Eprom 27C080", "27C080"},
    {"Flash AMIC A29040", "A29040"},
    {"Flash AMD AM29F010", "AM29F010"},
    {"Flash AMD AM29F020", "AM29F020"},
    {"Flash AMD AM29F040", "AM29F040"},
    {"Flash EON EN29F040", "EN29F040"},
    {"Flash SST SST39SF010A", "SST39SF010A"},
    {"Flash SST SST39SF020A", "SST39SF020A"},
    {"Flash SST SST39SF040", "SST39SF040"},
    {"Flash Atmel AT29C256", "AT29C256", false},
    {"Flash Catalyst CAT28F010", "CAT28F010"},
    {"Flash Catalyst CAT28F020", "CAT28F020"},
    {"Eeprom XICOR X28C256", "X28C256"},
    {"Eeprom Catalyst CAT28C256", "CAT28C256"},
    {"Eeprom 24C01 Serial (8 pins)", "24C01", false},
    {"Eeprom 24C02 Serial (8 pins)", "24C02", false},
    {"Eeprom 24C04 Serial (8 pins)", "24C04", false},
    {"Eeprom 24C08 Serial (8 pins)", "24C08", false},
    {"Eeprom 24C16 Serial (8 pins)", "24C16", false},
    {"Eeprom 24C32 Serial (8 pins)", "24C32", false},
    {"Eeprom 24C64 Serial (8 pins)", "24C64", false},
    {"Eeprom 24C128 Serial (8 pins)", "24C128", false},
    {"Eeprom 24C256 Serial (8 pins)", "24C256", false},
    {"Eeprom 24C512 Serial (8 pins)", "24C512", false},
};

// A random image; above 64 KB every eighth 64-byte block only, the rest
// erased, so the large parts stay quick.
std::vector<std::uint8_t> Image(std::size_t size, std::uint32_t seed) {
    auto image = test::RandomBytes(size, seed);
    if (size > 65536)
        for (std::size_t a = 0; a < size; ++a)
            if ((a / 64) % 8 != 0)
                image[a] = 0xFF;
    return image;
}

class FastModeRow : public ::testing::TestWithParam<FastRow> {};

// Program with blank check and verify in fast mode, then read the chip
// back; the strict part reports nothing a real one would have suffered.
TEST_P(FastModeRow, ProgramsVerifiesAndReadsBack) {
    const FastRow& c = GetParam();
    test::BoardProgram t;
    t.Insert(c.chip);
    t.SelectAtDatasheetVoltage(c.entry);
    MainForm& f = t.program.form;
    const std::size_t size = static_cast<std::size_t>(t.program.selection.DeviceSize);
    const std::vector<std::uint8_t> image = Image(size, 0xFA57 + static_cast<std::uint32_t>(size));
    t.LoadCode(image);
    f.CheckCode.Value = 1;
    f.CheckBlankPriorProgramming.Value = 1;
    f.VerifyAfterProgramming.Value = 1;
    f.FastSequences.Value = 1;
    t.program.deviceCommands.Program_button_Click();

    const auto lines = t.LogLines();
    EXPECT_TRUE(Logged(lines, "Programming Device Successfull"));
    EXPECT_TRUE(Logged(lines, "Device Contents MATCHES with Buffer Contents"));
    EXPECT_FALSE(t.ErrorLit());
    EXPECT_TRUE(t.board.Chip()->Contents() == image) << "chip contents differ from the image";
    EXPECT_EQ(t.board.PulseReport(), "");
    EXPECT_EQ(t.board.DamageReport(), "");
    EXPECT_EQ(t.board.Chip()->TimingWarning(), "");
    if (c.ownSequence) {
        EXPECT_EQ(t.board.ContentionCount(), 0u);
        EXPECT_TRUE(t.board.SocketIdle());
    }

    std::fill_n(t.program.buffers.CodeBuffer.begin(), size, std::uint8_t{0});
    t.program.deviceCommands.Read_button_Click();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), t.program.buffers.CodeBuffer.begin()))
        << "read-back differs from the image";
}

INSTANTIATE_TEST_SUITE_P(EveryOpenRow, FastModeRow, ::testing::ValuesIn(kRows), [](const auto& p) {
    std::string name = p.param.chip;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

}  // namespace
}  // namespace voltrix
