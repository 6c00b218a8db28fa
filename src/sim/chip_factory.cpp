#include "sim/chip_factory.h"

#include "sim/eprom_chip.h"
#include "sim/flash29f_chip.h"
#include "sim/intel28f_chip.h"
#include "sim/page_write_chip.h"
#include "sim/serial_eeprom_chip.h"
#include "sim/test_memory.h"

namespace voltrix::sim {

namespace {

using ChipMaker = std::unique_ptr<SocketChip> (*)(const std::vector<std::string>& faults,
                                                  std::string& error);

using ChipFaults = const char* (*)();

struct ChipEntry {
    const char* name;
    DeviceKey key;  // the catalog row the chip models; None for chips of no row
    ChipMaker make;
    ChipFaults faults;  // what make takes, from the model's own file
};

const char* NoFaults() {
    return "";
}

std::unique_ptr<SocketChip> MakeTestMemory(const std::vector<std::string>& faults,
                                           std::string& error) {
    if (!faults.empty()) {
        error = "chip testmem has no fault \"" + faults.front() + "\"";
        return nullptr;
    }
    return std::make_unique<TestMemory>();
}

// One row per chip model; each model's file provides its maker.
constexpr ChipEntry kChips[] = {
    {"testmem", DeviceKey::None, MakeTestMemory, NoFaults},
    {"2732A", DeviceKey::Eprom2732A, MakeEpromPart<0>, EpromFaults},
    {"2732B", DeviceKey::Eprom2732B, MakeEpromPart<1>, EpromFaults},
    {"2732", DeviceKey::Eprom2732, MakeEpromPart<2>, EpromFaults},
    {"27C32", DeviceKey::Eprom27C32, MakeEpromPart<3>, EpromFaults},
    {"2764", DeviceKey::Eprom2764, MakeEpromPart<4>, EpromFaults},
    {"27C64", DeviceKey::Eprom27C64, MakeEpromPart<5>, EpromFaults},
    {"27128", DeviceKey::Eprom27128, MakeEpromPart<6>, EpromFaults},
    {"27C128", DeviceKey::Eprom27C128, MakeEpromPart<7>, EpromFaults},
    {"27256", DeviceKey::Eprom27256, MakeEpromPart<8>, EpromFaults},
    {"27C256", DeviceKey::Eprom27C256, MakeEpromPart<9>, EpromFaults},
    {"27C512", DeviceKey::Eprom27C512, MakeEpromPart<10>, EpromFaults},
    {"27C1001", DeviceKey::Eprom27C1001, MakeEpromPart<11>, EpromFaults},
    {"27C010", DeviceKey::Eprom27C010, MakeEpromPart<12>, EpromFaults},
    {"27C2001", DeviceKey::Eprom27C2001, MakeEpromPart<13>, EpromFaults},
    {"27C020", DeviceKey::Eprom27C020, MakeEpromPart<14>, EpromFaults},
    {"27C4001", DeviceKey::Eprom27C4001, MakeEpromPart<15>, EpromFaults},
    {"27C040", DeviceKey::Eprom27C040, MakeEpromPart<16>, EpromFaults},
    {"27C801", DeviceKey::Eprom27C801, MakeEpromPart<17>, EpromFaults},
    {"27C080", DeviceKey::Eprom27C080, MakeEpromPart<18>, EpromFaults},
    // The one-time programmable 27C080 is the same die without a window.
    {"27C080 OTP", DeviceKey::Eprom27C080Otp, MakeEpromPart<18>, EpromFaults},
    {"X28C256", DeviceKey::EepromX28C256, MakePageWritePart<PageWriteChip::Kind::X28C256>,
     PageWritePartFaults<PageWriteChip::Kind::X28C256>},
    {"AT29C256", DeviceKey::FlashAT29C256, MakePageWritePart<PageWriteChip::Kind::AT29C256>,
     PageWritePartFaults<PageWriteChip::Kind::AT29C256>},
    {"CAT28C256", DeviceKey::EepromCAT28C256, MakePageWritePart<PageWriteChip::Kind::CAT28C256>,
     PageWritePartFaults<PageWriteChip::Kind::CAT28C256>},
    {"AM29F010", DeviceKey::FlashAM29F010, MakeFlash29fPart<0>, Flash29fPartFaults<0>},
    {"AM29F020", DeviceKey::FlashAM29F020, MakeFlash29fPart<1>, Flash29fPartFaults<1>},
    {"AM29F040", DeviceKey::FlashAM29F040, MakeFlash29fPart<2>, Flash29fPartFaults<2>},
    {"A29010", DeviceKey::None, MakeFlash29fPart<3>, Flash29fPartFaults<3>},
    {"A29040", DeviceKey::FlashA29040, MakeFlash29fPart<4>, Flash29fPartFaults<4>},
    {"EN29F040", DeviceKey::FlashEN29F040, MakeFlash29fPart<5>, Flash29fPartFaults<5>},
    {"SST39SF010A", DeviceKey::FlashSST39SF010A, MakeFlash29fPart<6>, Flash29fPartFaults<6>},
    {"SST39SF020A", DeviceKey::FlashSST39SF020A, MakeFlash29fPart<7>, Flash29fPartFaults<7>},
    {"SST39SF040", DeviceKey::FlashSST39SF040, MakeFlash29fPart<8>, Flash29fPartFaults<8>},
    {"CAT28F010", DeviceKey::FlashCAT28F010, MakeIntel28fPart<0>, Intel28fFaults},
    {"CAT28F020", DeviceKey::FlashCAT28F020, MakeIntel28fPart<1>, Intel28fFaults},
    {"24C08", DeviceKey::Eeprom24C08, MakeSerialEepromPart<0>, SerialEepromFaults},
    {"24C16", DeviceKey::Eeprom24C16, MakeSerialEepromPart<1>, SerialEepromFaults},
    {"24C32", DeviceKey::Eeprom24C32, MakeSerialEepromPart<2>, SerialEepromFaults},
    {"24C256", DeviceKey::Eeprom24C256, MakeSerialEepromPart<3>, SerialEepromFaults},
    {"24C01", DeviceKey::Eeprom24C01, MakeSerialEepromPart<4>, SerialEepromFaults},
    {"24C02", DeviceKey::Eeprom24C02, MakeSerialEepromPart<5>, SerialEepromFaults},
    {"24C04", DeviceKey::Eeprom24C04, MakeSerialEepromPart<6>, SerialEepromFaults},
    {"24C64", DeviceKey::Eeprom24C64, MakeSerialEepromPart<7>, SerialEepromFaults},
    {"24C128", DeviceKey::Eeprom24C128, MakeSerialEepromPart<8>, SerialEepromFaults},
    {"24C512", DeviceKey::Eeprom24C512, MakeSerialEepromPart<9>, SerialEepromFaults},
};

}  // namespace

std::unique_ptr<SocketChip> MakeChip(const std::string& name,
                                     const std::vector<std::string>& faults, std::string& error) {
    if (name.empty() || name == "none")
        return nullptr;
    for (const auto& entry : kChips)
        if (name == entry.name)
            return entry.make(faults, error);
    error = "unknown chip \"" + name + "\"";
    return nullptr;
}

std::unique_ptr<SocketChip> MakeChip(DeviceKey key, const std::vector<std::string>& faults,
                                     std::string& error) {
    if (key == DeviceKey::None)
        return nullptr;
    for (const auto& entry : kChips)
        if (entry.key == key)
            return entry.make(faults, error);
    error = "no chip model for " + std::string(Descriptor(key).name);
    return nullptr;
}

std::string ChipNameOf(DeviceKey key) {
    if (key != DeviceKey::None)
        for (const auto& entry : kChips)
            if (entry.key == key)
                return entry.name;
    return {};
}

std::string FaultsOf(const std::string& name) {
    for (const auto& entry : kChips)
        if (name == entry.name)
            return entry.faults();
    return {};
}

std::vector<std::string> ChipNames() {
    std::vector<std::string> names;
    for (const auto& entry : kChips)
        names.emplace_back(entry.name);
    return names;
}

}  // namespace voltrix::sim
