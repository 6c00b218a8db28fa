#pragma once

#include <cstdint>
#include <string_view>

#include "base/flash_part.h"

namespace voltrix {

// One key per catalog row, in row order.
enum class DeviceKey : std::uint8_t {
    Eprom2716,
    Eprom2732A,
    Eprom2732B,
    Eprom2732,
    Eprom27C32,
    Eprom2764,
    Eprom27C64,
    Eprom27128,
    Eprom27C128,
    Eprom27256,
    Eprom27C256,
    Eprom27C512,
    Eprom27C1001,
    Eprom27C010,
    Eprom27C2001,
    Eprom27C020,
    Eprom27C4001,
    Eprom27C040,
    Eprom27C801,
    Eprom27C080,
    Eprom27C080Otp,
    FlashAT29C256,
    FlashA29040,
    FlashAM29F010,
    FlashAM29F020,
    FlashAM29F040,
    FlashEN29F040,
    FlashAT29F040,
    FlashCAT28F001,
    FlashCAT28F010,
    FlashCAT28F020,
    EepromX28C256,
    EepromCAT28C256,
    EepromCAT28C257,
    Eeprom24C08,
    Eeprom24C16,
    Eeprom24C32,
    Eeprom24C256,
    MicroAT90S2313,
    Eeprom24C01,
    Eeprom24C02,
    Eeprom24C04,
    Eeprom24C64,
    Eeprom24C128,
    Eeprom24C512,
    FlashSST39SF010A,
    FlashSST39SF020A,
    FlashSST39SF040,
    None,  // nothing selected yet
};

enum class DeviceFamilyKind : std::uint8_t {
    None,
    Eprom,            // "P"
    Flash,            // "F"
    ParallelEeprom,   // "E"
    SerialEeprom,     // "S"
    Microcontroller,  // "M"
};

// The programming routine of a row.
enum class ProgramAlgorithm : std::uint8_t {
    None,
    P2732,
    P2764_128,
    P27256_040,
    P27080,
    P27010_020,
    P28C256,
    P29C256,
    Flash29F,
    P28F010,  // 12 V flash of the Intel 28F010 kind
    Serial24Cxx,
};

// How the row's address bits reach the registers beyond the identity maps.
enum class AddressQuirk : std::uint8_t {
    None,
    HighBit18OnReg3Bit3,  // 29F-type flash: A18 on register 3 bit 3
    A14OnReg1Bit7,        // X28C256: A14 on register 1 bit 7
};

// Busy-loop factors of the speed slider.
struct SpeedFactors {
    std::int32_t settle = 5;
    std::int32_t pulse = 100;
    std::int32_t extraPulse = 500;
};

// Programming voltage of the datasheet in millivolts: the nominal level,
// the range the part programs in, and the absolute maximum on its VPP pin
// (above it the part is damaged). All 0 for parts that program at their
// supply voltage.
struct VppRange {
    std::uint32_t nominalMv = 0;
    std::uint32_t minMv = 0;
    std::uint32_t maxMv = 0;
    std::uint32_t absoluteMaxMv = 0;
};

// Datasheet timing the program must meet for the row.
struct TimingProfile {
    std::uint64_t pulseNs = 0;     // program pulse tPW, nominal (0: no pulse)
    std::uint64_t pulseMinNs = 0;  // tPW minimum: a shorter pulse programs nothing
    std::uint64_t pulseMaxNs = 0;  // tPW maximum
    VppRange vpp;
    std::uint64_t writeCycleMaxNs = 0;  // page or byte write cycle, maximum
};

// A two-wire EEPROM's write page and the word-address bytes that follow its
// select byte.
struct SerialGeometry {
    std::uint16_t pageBytes = 0;
    std::uint8_t addressBytes = 0;
};

// Everything a catalog row means. The texts of the device list, the log and
// the files that store a selection are formatted from these fields.
struct DeviceDescriptor {
    DeviceKey key = DeviceKey::None;
    std::string_view name;  // as listed, without the list's padding
    char subtype = ' ';     // the row's code within its family: '1'..'9', 'A'..'V'
    // Bits set in register 1 and register 3 beside the address bits: the
    // supply and control lines the part needs in its socket position.
    std::uint8_t reg1ExtraBits = 0;
    std::uint8_t reg3ExtraBits = 0;
    // The voltage options offered: 0 only 5 V; 1, 2, 3 add 12.5 V, 21 V and
    // 25 V in turn.
    std::uint8_t voltageClass = 0;
    bool available = false;  // false: listed, but refused when chosen
    // Behaviour.
    DeviceFamilyKind familyKind = DeviceFamilyKind::None;
    ProgramAlgorithm algorithm = ProgramAlgorithm::None;
    AddressQuirk quirk = AddressQuirk::None;
    SpeedFactors factors;
    TimingProfile timing;
    std::uint32_t sizeBytes = 0;
    SerialGeometry serial = {};
    // The flash part the row drives: its identifier, sectors and time limits;
    // nullptr for every other row.
    const FlashPart* flash = nullptr;
    // What the row stands for where its name alone does not say: for a
    // closed row why it is closed, for an open one what it is driven as.
    std::string_view note = {};
    // The bytes the part itself holds where the row keeps another part's
    // size (0: sizeBytes is the part's).
    std::uint32_t partBytes = 0;
};

inline constexpr int kDeviceRows = static_cast<int>(DeviceKey::None);

// The row's descriptor; DeviceKey::None gives an empty descriptor.
const DeviceDescriptor& Descriptor(DeviceKey key);
// The descriptor of catalog row 0..kDeviceRows - 1; DeviceKey::None for any other row.
DeviceKey DeviceKeyOfRow(int row);
// The row whose name (without padding) is name, case-insensitive; nullptr
// when none is.
const DeviceDescriptor* FindDescriptor(std::string_view name);

// True when the selected voltage (in millivolts) lies inside the row's
// datasheet programming range; rows without one take any.
bool VppInDatasheetRange(const DeviceDescriptor& d, std::uint32_t mv);
// The programming voltage of voltage option index (0 "5V" .. 3 "25V") in
// millivolts, and its caption.
std::uint32_t VoltageOptionMv(int index);
std::string_view VoltageOptionCaption(int index);
// The voltage option a selection of the row chooses: the first one the row
// offers whose voltage lies in its datasheet range ("21V" for the 2732A,
// "25V" for the 2732), "12.5V" when none does, "5V" for the 5 V parts.
int SuggestedVoltageOption(const DeviceDescriptor& d);
// The part number of a row without its kind: "2732A" for "Eprom 2732A".
std::string_view PartName(const DeviceDescriptor& d);
// The part number alone, the name a user types: the row's first word with a
// digit ("AT29C256" for "Flash Atmel AT29C256", "24C16" for "Eeprom 24C16
// Serial (8 pins)"); the whole name when no word has one.
std::string_view PartNumber(const DeviceDescriptor& d);

// The parallel walk of the read, blank check and verify serves EPROMs,
// flash and the X28C256.
bool ReadsInParallel(const DeviceDescriptor& d);
// The device display reads EPROMs and the parts with a programming routine
// of their own.
bool ShowsDeviceContents(const DeviceDescriptor& d);
// The rows the board can erase: the flash parts by their erase commands,
// the parallel and serial EEPROMs by writing FFh into every byte.
bool ErasesInSocket(const DeviceDescriptor& d);
// The rows whose part erases sectors on their own (the 29F and 39SF parts
// of a sector map).
bool ErasesSectors(const DeviceDescriptor& d);
// How a row that the board cannot erase is erased, if at all: "a UV EPROM
// is erased under ultraviolet light", or that a one-time programmable one
// cannot be. Empty for the rows the board erases.
std::string_view OffBoardEraseText(const DeviceDescriptor& d);

}  // namespace voltrix
