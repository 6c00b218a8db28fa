#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/device_descriptor.h"
#include "devices/catalog.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

constexpr std::uint32_t kKiB = 1024;

struct Row {
    const char* name;
    char family;
    char subtype;
    std::uint32_t sizeBytes;
    int reg1;
    int reg3;
    int voltageClass;
    bool available;
};

// The catalog as the operator's list must show it, row by row.
const Row kExpected[] = {
    {"Eprom 2716", 'P', '1', 4 * kKiB, 32, 0, 3, false},
    {"Eprom 2732A", 'P', '1', 4 * kKiB, 32, 0, 3, true},
    {"Eprom 2732B", 'P', '1', 4 * kKiB, 32, 0, 1, true},
    {"Eprom 2732", 'P', '1', 4 * kKiB, 32, 0, 3, true},
    {"Eprom 27C32", 'P', '1', 4 * kKiB, 32, 0, 3, true},
    {"Eprom 2764", 'P', '2', 8 * kKiB, 192, 2, 3, true},
    {"Eprom 27C64", 'P', '2', 8 * kKiB, 192, 2, 1, true},
    {"Eprom 27128", 'P', '3', 16 * kKiB, 192, 2, 3, true},
    {"Eprom 27C128", 'P', '3', 16 * kKiB, 192, 2, 1, true},
    {"Eprom 27256", 'P', '4', 32 * kKiB, 128, 2, 3, true},
    {"Eprom 27C256", 'P', '4', 32 * kKiB, 128, 2, 1, true},
    {"Eprom 27C512", 'P', '5', 64 * kKiB, 0, 2, 1, true},
    {"Eprom 27C1001", 'P', '6', 128 * kKiB, 0, 12, 1, true},
    {"Eprom 27C010", 'P', '6', 128 * kKiB, 0, 12, 1, true},
    {"Eprom 27C2001", 'P', '7', 256 * kKiB, 0, 12, 1, true},
    {"Eprom 27C020", 'P', '7', 256 * kKiB, 0, 12, 1, true},
    {"Eprom 27C4001", 'P', '8', 512 * kKiB, 0, 8, 1, true},
    {"Eprom 27C040", 'P', '8', 512 * kKiB, 0, 8, 1, true},
    {"Eprom 27C801", 'P', '9', 1024 * kKiB, 0, 0, 1, true},
    {"Eprom 27C080", 'P', '9', 1024 * kKiB, 0, 0, 1, true},
    {"Eprom 27C080 OTP", 'P', 'M', 1024 * kKiB, 0, 0, 1, true},
    {"Flash Atmel AT29C256", 'F', 'A', 32 * kKiB, 128, 2, 0, true},
    {"Flash AMIC A29040", 'F', 'L', 512 * kKiB, 0, 4, 0, true},
    {"Flash AMD AM29F010", 'F', 'S', 128 * kKiB, 0, 4, 0, true},
    {"Flash AMD AM29F020", 'F', 'R', 256 * kKiB, 0, 4, 0, true},
    {"Flash AMD AM29F040", 'F', 'M', 512 * kKiB, 0, 4, 0, true},
    {"Flash EON EN29F040", 'F', 'M', 512 * kKiB, 0, 4, 0, true},
    {"Flash Atmel AT29F040", 'F', 'N', 512 * kKiB, 0, 4, 0, false},
    {"Flash Catalyst CAT28F001", 'F', 'O', 128 * kKiB, 0, 12, 0, false},
    {"Flash Catalyst CAT28F010", 'F', 'P', 128 * kKiB, 0, 12, 0, true},
    {"Flash Catalyst CAT28F020", 'F', 'Q', 256 * kKiB, 0, 12, 0, true},
    {"Eeprom XICOR X28C256", 'E', 'N', 32 * kKiB, 64, 2, 0, true},
    {"Eeprom Catalyst CAT28C256", 'E', 'O', 32 * kKiB, 64, 2, 0, true},
    {"Eeprom Catalyst CAT28C257", 'E', 'P', 32 * kKiB, 64, 2, 0, false},
    {"Eeprom 24C08 Serial (8 pins)", 'S', 'A', 1 * kKiB, 0, 0, 0, true},
    {"Eeprom 24C16 Serial (8 pins)", 'S', 'B', 2 * kKiB, 0, 0, 0, true},
    {"Eeprom 24C32 Serial (8 pins)", 'S', 'C', 4 * kKiB, 0, 0, 0, true},
    {"Eeprom 24C256 Serial (8 pins)", 'S', 'E', 32 * kKiB, 0, 0, 0, true},
    {"uC Atmel AT90S2313 Micro", 'M', 'J', 1024 * kKiB, 0, 0, 0, false},
};

// The rows added after row 38, in this order after it: stored setups keep a
// device by its row number, so every earlier row keeps its number.
const Row kAddedRows[] = {
    {"Eeprom 24C01 Serial (8 pins)", 'S', 'F', 128, 0, 0, 0, true},
    {"Eeprom 24C02 Serial (8 pins)", 'S', 'G', 256, 0, 0, 0, true},
    {"Eeprom 24C04 Serial (8 pins)", 'S', 'H', 512, 0, 0, 0, true},
    {"Eeprom 24C64 Serial (8 pins)", 'S', 'D', 8 * kKiB, 0, 0, 0, true},
    {"Eeprom 24C128 Serial (8 pins)", 'S', 'I', 16 * kKiB, 0, 0, 0, true},
    {"Eeprom 24C512 Serial (8 pins)", 'S', 'J', 64 * kKiB, 0, 0, 0, true},
    {"Flash SST SST39SF010A", 'F', 'T', 128 * kKiB, 0, 4, 0, true},
    {"Flash SST SST39SF020A", 'F', 'U', 256 * kKiB, 0, 4, 0, true},
    {"Flash SST SST39SF040", 'F', 'V', 512 * kKiB, 0, 4, 0, true},
};

std::string Padded(const char* name) {
    std::string s(name);
    s.resize(30, ' ');
    return s;
}

void ExpectRow(const std::vector<std::string>& list, std::size_t row, const Row& e) {
    const DeviceDescriptor& d = Descriptor(DeviceKeyOfRow(static_cast<int>(row)));
    SCOPED_TRACE("row " + std::to_string(row) + " " + e.name);
    EXPECT_EQ(d.name, e.name);
    EXPECT_EQ(FamilyCode(d.familyKind), e.family);
    EXPECT_EQ(d.subtype, e.subtype);
    EXPECT_EQ(d.sizeBytes, e.sizeBytes);
    EXPECT_EQ(d.reg1ExtraBits, e.reg1);
    EXPECT_EQ(d.reg3ExtraBits, e.reg3);
    EXPECT_EQ(d.voltageClass, e.voltageClass);
    EXPECT_EQ(d.available, e.available);
    const std::string entry = e.available ? Padded(e.name) : "N/A - " + Padded(e.name);
    ASSERT_LT(row, list.size());
    EXPECT_EQ(list[row], entry);
}

TEST(CatalogTest, RowsAndListEntriesFollowTheTable) {
    test::StartedProgram t;
    const auto& list = t.program.form.Device.List;
    for (std::size_t row = 0; row < std::size(kExpected); ++row)
        ExpectRow(list, row, kExpected[row]);

    // The added rows follow row 38, each in its place in this order.
    std::size_t row = std::size(kExpected);
    for (const Row& added : kAddedRows) {
        while (row < list.size() &&
               Descriptor(DeviceKeyOfRow(static_cast<int>(row))).name != added.name)
            ++row;
        ASSERT_LT(row, list.size()) << added.name << " is not listed after row 38 in order";
        ExpectRow(list, row, added);
    }
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kDeviceRows));
    EXPECT_EQ(Descriptor(DeviceKeyOfRow(kDeviceRows)).name, "");
}

TEST(CatalogTest, RefusedEntriesAreTheClosedRowsAndTheListKeepsItsPrompt) {
    test::StartedProgram t;
    int refused = 0;
    for (const auto& entry : t.program.form.Device.List) {
        const bool na = entry.rfind("N/A - ", 0) == 0;
        refused += na;
        EXPECT_EQ(entry.size(), na ? 36u : 30u) << entry;
    }
    int closed = 0;
    for (const Row& row : kExpected)
        closed += !row.available;
    for (const Row& row : kAddedRows)
        closed += !row.available;
    EXPECT_EQ(refused, closed);
    EXPECT_EQ(t.program.form.Device.ListIndex(), -1);
    EXPECT_EQ(t.program.form.Device.Text, "Please Select Device on this List");
}

TEST(CatalogTest, FillingTheListDropsEarlierEntries) {
    test::StartedProgram t;
    ComboBox& list = t.program.form.Device;
    list.AddItem("Design-time entry 1");
    list.AddItem("Design-time entry 2");
    t.program.deviceList.FillDeviceList();
    ASSERT_EQ(list.ListCount(), kDeviceRows);
    EXPECT_EQ(list.List.front(), "N/A - " + Padded("Eprom 2716"));
    EXPECT_EQ(list.List[38], "N/A - " + Padded("uC Atmel AT90S2313 Micro"));
}

}  // namespace
}  // namespace voltrix
