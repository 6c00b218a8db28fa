#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/device_descriptor.h"
#include "operations/flash_test_support.h"
#include "sim/eprom_chip.h"

namespace voltrix {
namespace {

using test::Logged;

struct IdCase {
    const char* chip;
    int row;  // catalog row of the matching flash entry
    const char* id;
    const char* line;
};

// Each flash part answers with its datasheet codes, named from the table;
// maker codes below 10h keep their leading zero.
const IdCase kIdCases[] = {
    {"AT29C256", 21, "1FDC", "Device ID# 1FDC - ATMEL 29C256 Flash Memory"},
    {"A29040", 22, "3786", "Device ID# 3786 - AMIC A29040 Flash Memory"},
    {"AM29F010", 23, "0120", "Device ID# 0120 - AMD am29F010 Flash Memory"},
    {"AM29F040", 25, "01A4", "Device ID# 01A4 - AMD am29F040 Flash Memory"},
    {"EN29F040", 26, "1C04", "Device ID# 1C04 - EON EN29F040 Flash Memory"},
    {"AM29F020", 24, "01B0", "Device ID# 01B0 - AMD am29F002B Flash Memory"},
    {"SST39SF040", static_cast<int>(DeviceKey::FlashSST39SF040), "BFB7",
     "Device ID# BFB7 - SST 39SF040 Flash Memory"},
};

class FlashIdentifier : public ::testing::TestWithParam<IdCase> {};

TEST_P(FlashIdentifier, ShowCodeIdLogsTheTableRow) {
    const IdCase& c = GetParam();
    test::BoardProgram t;
    t.Insert(c.chip);
    test::SelectUnavailableRow(t, c.row);
    // Erased parts: the array bytes differ from any identifier.
    t.program.form.menuFlashShowCodeID.Click();

    const auto lines = t.LogLines();
    ASSERT_EQ(lines.size(), 3u) << c.chip;
    EXPECT_EQ(lines[0], "Reading Flash Code ID_________________ wait") << c.chip;
    EXPECT_EQ(lines[1], c.line) << c.chip;
    // Then the maker, the device and the catalog row of the part.
    EXPECT_EQ(lines[2].rfind("Read maker " + std::string(c.id, 2) + "h", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("catalog row " + std::to_string(c.row) + " "), std::string::npos)
        << lines[2];
    EXPECT_EQ(t.program.flashId.FlashID(), c.id) << c.chip;
    // Read with the data lines released by the board.
    EXPECT_EQ(t.program.flashId.FlashArrayID(), "FFFF") << c.chip;
}

INSTANTIATE_TEST_SUITE_P(Parts, FlashIdentifier, ::testing::ValuesIn(kIdCases),
                         [](const auto& p) { return std::string(p.param.chip); });

// An EPROM ignores the identifier command and shows its array twice.
TEST(FlashIdentifierTest, EpromIsNotAFlashUnit) {
    struct Case {
        const char* name;
        std::uint8_t first, second;
        const char* idLine;
    };
    const Case cases[] = {
        {"unknown bytes", 0x12, 0x34, "Device ID# 1234 -  Not Valid!!!"},
        {"bytes that match a row", 0x01, 0x20, "Device ID# 0120 - AMD am29F010 Flash Memory"},
    };
    for (const Case& c : cases) {
        test::BoardProgram t;
        sim::EpromChip* eprom = t.Insert("27C040");
        ASSERT_NE(eprom, nullptr);
        // Fill every other byte so the two reads meet the same pair, whatever
        // the extra address bits of the flash wiring select.
        for (std::size_t a = 0; a < eprom->Contents().size(); ++a)
            eprom->Contents()[a] = (a % 2 == 0) ? c.first : c.second;
        test::SelectUnavailableRow(t, 25);  // AM29F040 wiring
        t.program.flashId.ReadFlashID();
        const std::vector<std::string> expected = {
            "*** Not a Flash Unit, Address 00&01 = FlashCode ***", c.idLine};
        EXPECT_EQ(t.LogLines(), expected) << c.name;
    }
}

TEST(FlashIdentifierTest, ShowIdSaysAnEmptySocketGivesNoIdentifier) {
    test::BoardProgram t;
    test::SelectUnavailableRow(t, 25);
    t.program.form.menuFlashShowCodeID.Click();
    const auto lines = t.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "No identifier: empty socket, or a part that gives no identifier");
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Failed);
}

TEST(FlashIdentifierTest, EmptySocketIsNotAFlashUnit) {
    test::BoardProgram t;
    test::SelectUnavailableRow(t, 23);
    t.program.flashId.ReadFlashID();
    const std::vector<std::string> expected = {
        "*** Not a Flash Unit, Address 00&01 = FlashCode ***", "Device ID# FFFF -  Not Valid!!!"};
    EXPECT_EQ(t.LogLines(), expected);
}

TEST(FlashIdentifierTest, WithA28C256SelectedOnlyTheFirstLineAndNoPortAccess) {
    test::BoardProgram t;
    t.Insert("X28C256");
    t.Select("Eeprom XICOR X28C256");
    ASSERT_TRUE(t.program.form.menuFlashShowCodeID.Enabled);
    const auto accesses = t.board.AccessCount();
    t.program.form.menuFlashShowCodeID.Click();
    const std::vector<std::string> expected = {"Reading Flash Code ID_________________ wait"};
    EXPECT_EQ(t.LogLines(), expected);
    EXPECT_EQ(t.board.AccessCount(), accesses);
}

// The identifier mode is left again: the array reads normally afterwards.
TEST(FlashIdentifierTest, PartIsBackInReadModeAfterIdentification) {
    test::BoardProgram t;
    t.Insert("AM29F040");
    t.board.Chip()->Contents()[0] = 0x5A;
    t.board.Chip()->Contents()[1] = 0xC3;
    test::SelectUnavailableRow(t, 25);
    t.program.flashId.ReadFlashID();
    EXPECT_EQ(t.program.flashId.FlashID(), "01A4");
    EXPECT_EQ(t.program.flashId.FlashArrayID(), "5AC3");
}

}  // namespace
}  // namespace voltrix
