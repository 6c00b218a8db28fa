#include "devices/catalog.h"

#include <array>

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

namespace {

// Name, family, subtype, size in KiB, register-1 extra bits, register-3
// extra bits, voltage class, available. Numbers are kept as decimal text,
// the way the table stores them.
struct CatalogRow {
    const char* name;
    const char* family;
    const char* subtype;
    const char* sizeKiB;
    const char* reg1ExtraBits;
    const char* reg3ExtraBits;
    const char* voltageClass;
    const char* available;
};

// Row order is the list order: device selection takes the list index as the
// row number. The 2716 row carries the 2732's size on purpose (it is listed
// but refused), and the microcontroller row its code area of 1024 KiB.
constexpr std::array<CatalogRow, 39> kRows = {{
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
    {"Eprom 27C080 OTP", "P", "M", "1024", "0", "0", "1", "N"},
    {"Flash Atmel AT29C256", "F", "A", "32", "128", "2", "0", "N"},
    {"Flash AMIC A29040", "F", "L", "512", "0", "4", "0", "N"},
    {"Flash AMD AM29F010", "F", "S", "128", "0", "4", "0", "N"},
    {"Flash AMD AM29F020", "F", "R", "256", "0", "4", "0", "N"},
    {"Flash AMD AM29F040", "F", "M", "512", "0", "4", "0", "N"},
    {"Flash EON EN29F040", "F", "M", "512", "0", "4", "0", "N"},
    {"Flash Atmel AT29F040", "F", "N", "512", "0", "4", "0", "N"},
    {"Flash Catalyst CAT28F001", "F", "O", "128", "0", "12", "0", "N"},
    {"Flash Catalyst CAT28F010", "F", "P", "128", "0", "12", "0", "N"},
    {"Flash Catalyst CAT28F020", "F", "Q", "256", "0", "12", "0", "N"},
    {"Eeprom XICOR X28C256", "E", "N", "32", "64", "2", "0", "Y"},
    {"Eeprom Catalyst CAT28C256", "E", "O", "32", "64", "2", "0", "N"},
    {"Eeprom Catalyst CAT28C257", "E", "P", "32", "64", "2", "0", "N"},
    {"Eeprom 24C08 Serial (8 pins)", "S", "A", "1", "0", "0", "0", "Y"},
    {"Eeprom 24C16 Serial (8 pins)", "S", "B", "2", "0", "0", "0", "Y"},
    {"Eeprom 24C32 Serial (8 pins)", "S", "C", "4", "0", "0", "0", "Y"},
    {"Eeprom 24C256 Serial (8 pins)", "S", "E", "32", "0", "0", "0", "N"},
    {"uC Atmel AT90S2313 Micro", "M", "J", "1024", "0", "0", "0", "N"},
}};

std::string PaddedName(const char* name) {
    std::string padded(name);
    if (padded.size() < kCatalogNameWidth)
        padded.resize(kCatalogNameWidth, ' ');
    return padded;
}

}  // namespace

void Catalog::FillCatalog() {
    auto& table = ctx_.s.DeviceCatalog;
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        const CatalogRow& r = kRows[row];
        auto& out = table[row];
        out[kColName] = PaddedName(r.name);
        out[kColFamily] = r.family;
        out[kColSubtype] = r.subtype;
        out[kColSizeKiB] = r.sizeKiB;
        out[kColReg1ExtraBits] = r.reg1ExtraBits;
        out[kColReg3ExtraBits] = r.reg3ExtraBits;
        out[kColVoltageClass] = r.voltageClass;
        out[kColAvailable] = r.available;
    }
}

void Catalog::FillDeviceList() {
    ComboBox& list = ctx_.form.Device;
    // Drop whatever the list held before (its design-time entries).
    for (int n = list.ListCount(); n > 0; --n)
        list.RemoveItem(0);

    const auto& table = ctx_.s.DeviceCatalog;
    int lastRow = 0;
    for (int row = 1; row < kCatalogRows; ++row)
        if (!table[static_cast<std::size_t>(row)][kColName].empty())
            lastRow = row;

    for (int row = 0; row <= lastRow; ++row) {
        const auto& r = table[static_cast<std::size_t>(row)];
        if (r[kColAvailable] == "Y") {
            list.AddItem(r[kColName]);
        } else {
            list.AddItem(kNotAvailablePrefix + r[kColName]);
        }
    }
}

}  // namespace voltrix
