#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/catalog.h"
#include "base/device_descriptor.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

struct Row {
    const char* name;
    const char* family;
    const char* subtype;
    const char* sizeKiB;
    const char* reg1;
    const char* reg3;
    const char* voltageClass;
    const char* available;
};

// The catalog as the operator's list must show it, row by row.
const Row kExpected[] = {
    {"Eprom 2716", "P", "1", "4", "32", "0", "3", "N"},
    {"Eprom 2732A", "P", "1", "4", "32", "0", "3", "Y"},
    {"Eprom 2732B", "P", "1", "4", "32", "0", "1", "Y"},
    {"Eprom 2732", "P", "1", "4", "32", "0", "3", "Y"},
    {"Eprom 27C32", "P", "1", "4", "32", "0", "3", "Y"},
    {"Eprom 2764", "P", "2", "8", "192", "2", "3", "Y"},
    {"Eprom 27C64", "P", "2", "8", "192", "2", "1", "Y"},
    {"Eprom 27128", "P", "3", "16", "192", "2", "3", "Y"},
    {"Eprom 27C128", "P", "3", "16", "192", "2", "1", "Y"},
    {"Eprom 27256", "P", "4", "32", "128", "2", "3", "Y"},
    {"Eprom 27C256", "P", "4", "32", "128", "2", "1", "Y"},
    {"Eprom 27C512", "P", "5", "64", "0", "2", "1", "Y"},
    {"Eprom 27C1001", "P", "6", "128", "0", "12", "1", "Y"},
    {"Eprom 27C010", "P", "6", "128", "0", "12", "1", "Y"},
    {"Eprom 27C2001", "P", "7", "256", "0", "12", "1", "Y"},
    {"Eprom 27C020", "P", "7", "256", "0", "12", "1", "Y"},
    {"Eprom 27C4001", "P", "8", "512", "0", "8", "1", "Y"},
    {"Eprom 27C040", "P", "8", "512", "0", "8", "1", "Y"},
    {"Eprom 27C801", "P", "9", "1024", "0", "0", "1", "Y"},
    {"Eprom 27C080", "P", "9", "1024", "0", "0", "1", "Y"},
    {"Eprom 27C080 OTP", "P", "M", "1024", "0", "0", "1", "Y"},
    {"Flash Atmel AT29C256", "F", "A", "32", "128", "2", "0", "Y"},
    {"Flash AMIC A29040", "F", "L", "512", "0", "4", "0", "Y"},
    {"Flash AMD AM29F010", "F", "S", "128", "0", "4", "0", "Y"},
    {"Flash AMD AM29F020", "F", "R", "256", "0", "4", "0", "Y"},
    {"Flash AMD AM29F040", "F", "M", "512", "0", "4", "0", "Y"},
    {"Flash EON EN29F040", "F", "M", "512", "0", "4", "0", "Y"},
    {"Flash Atmel AT29F040", "F", "N", "512", "0", "4", "0", "N"},
    {"Flash Catalyst CAT28F001", "F", "O", "128", "0", "12", "0", "N"},
    {"Flash Catalyst CAT28F010", "F", "P", "128", "0", "12", "0", "Y"},
    {"Flash Catalyst CAT28F020", "F", "Q", "256", "0", "12", "0", "Y"},
    {"Eeprom XICOR X28C256", "E", "N", "32", "64", "2", "0", "Y"},
    {"Eeprom Catalyst CAT28C256", "E", "O", "32", "64", "2", "0", "Y"},
    {"Eeprom Catalyst CAT28C257", "E", "P", "32", "64", "2", "0", "N"},
    {"Eeprom 24C08 Serial (8 pins)", "S", "A", "1", "0", "0", "0", "Y"},
    {"Eeprom 24C16 Serial (8 pins)", "S", "B", "2", "0", "0", "0", "Y"},
    {"Eeprom 24C32 Serial (8 pins)", "S", "C", "4", "0", "0", "0", "Y"},
    {"Eeprom 24C256 Serial (8 pins)", "S", "E", "32", "0", "0", "0", "Y"},
    {"uC Atmel AT90S2313 Micro", "M", "J", "1024", "0", "0", "0", "N"},
};

// The rows added after row 38, in this order after it: stored setups keep a
// device by its row number, so every earlier row keeps its number.
const Row kAddedRows[] = {
    {"Eeprom 24C01 Serial (8 pins)", "S", "F", "0.125", "0", "0", "0", "Y"},
    {"Eeprom 24C02 Serial (8 pins)", "S", "G", "0.25", "0", "0", "0", "Y"},
    {"Eeprom 24C04 Serial (8 pins)", "S", "H", "0.5", "0", "0", "0", "Y"},
    {"Eeprom 24C64 Serial (8 pins)", "S", "D", "8", "0", "0", "0", "Y"},
    {"Eeprom 24C128 Serial (8 pins)", "S", "I", "16", "0", "0", "0", "Y"},
    {"Eeprom 24C512 Serial (8 pins)", "S", "J", "64", "0", "0", "0", "Y"},
    {"Flash SST SST39SF010A", "F", "T", "128", "0", "4", "0", "Y"},
    {"Flash SST SST39SF020A", "F", "U", "256", "0", "4", "0", "Y"},
    {"Flash SST SST39SF040", "F", "V", "512", "0", "4", "0", "Y"},
};

std::string Padded(const char* name) {
    std::string s(name);
    s.resize(30, ' ');
    return s;
}

void ExpectRow(const State& s, const std::vector<std::string>& list, std::size_t row,
               const Row& e) {
    const auto& r = s.DeviceCatalog[row];
    SCOPED_TRACE("row " + std::to_string(row) + " " + e.name);
    EXPECT_EQ(r[kColName], Padded(e.name));
    EXPECT_EQ(r[kColFamily], e.family);
    EXPECT_EQ(r[kColSubtype], e.subtype);
    EXPECT_EQ(r[kColSizeKiB], e.sizeKiB);
    EXPECT_EQ(r[kColReg1ExtraBits], e.reg1);
    EXPECT_EQ(r[kColReg3ExtraBits], e.reg3);
    EXPECT_EQ(r[kColVoltageClass], e.voltageClass);
    EXPECT_EQ(r[kColAvailable], e.available);
    const std::string entry =
        std::string(e.available) == "Y" ? Padded(e.name) : "N/A - " + Padded(e.name);
    ASSERT_LT(row, list.size());
    EXPECT_EQ(list[row], entry);
}

TEST(CatalogTest, RowsAndListEntriesFollowTheTable) {
    test::StartedProgram t;
    const auto& table = t.program.s.DeviceCatalog;
    const auto& list = t.program.form.Device.List;
    for (std::size_t row = 0; row < std::size(kExpected); ++row)
        ExpectRow(t.program.s, list, row, kExpected[row]);

    // The added rows follow row 38, each in its place in this order.
    std::size_t row = std::size(kExpected);
    for (const Row& added : kAddedRows) {
        while (row < list.size() && table[row][kColName] != Padded(added.name))
            ++row;
        ASSERT_LT(row, list.size()) << added.name << " is not listed after row 38 in order";
        ExpectRow(t.program.s, list, row, added);
    }
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kDeviceRows));
    for (int r = kDeviceRows; r < kCatalogRows; ++r)
        for (const auto& cell : table[static_cast<std::size_t>(r)])
            EXPECT_EQ(cell, "") << "row " << r;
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
        closed += std::string(row.available) == "N";
    for (const Row& row : kAddedRows)
        closed += std::string(row.available) == "N";
    EXPECT_EQ(refused, closed);
    EXPECT_EQ(t.program.form.Device.ListIndex(), -1);
    EXPECT_EQ(t.program.form.Device.Text, "Please Select Device on this List");
}

TEST(CatalogTest, FillingTheListDropsEarlierEntries) {
    test::StartedProgram t;
    ComboBox& list = t.program.form.Device;
    list.AddItem("Design-time entry 1");
    list.AddItem("Design-time entry 2");
    t.program.catalog.FillDeviceList();
    ASSERT_EQ(list.ListCount(), kDeviceRows);
    EXPECT_EQ(list.List.front(), "N/A - " + Padded("Eprom 2716"));
    EXPECT_EQ(list.List[38], "N/A - " + Padded("uC Atmel AT90S2313 Micro"));
}

}  // namespace
}  // namespace voltrix
