#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/device_descriptor.h"

namespace voltrix {

// A pin of the part the program drives on purpose: its function, its pin
// number in the part's own package and the ZIF socket pin it sits in.
struct PinFact {
    std::string_view function;  // "VPP", "PGM", "CE", "OE/VPP", "WE", "VCC", ...
    int partPin = 0;
    int socketPin = 0;
};

// A run of flash sectors of one size.
struct SectorRun {
    std::uint32_t start = 0;  // the first sector's address
    std::uint32_t size = 0;   // each sector's bytes
    std::size_t count = 0;
};

// What the program knows of a catalog row, gathered from its descriptor,
// the datasheet figures it carries and the board's socket: for `info` and
// the window's Help > Device information alike.
struct DeviceFacts {
    DeviceKey key = DeviceKey::None;
    int row = -1;
    std::string_view name;  // the list entry's name
    std::string_view part;  // the part number alone ("27C256")
    std::string_view type;  // "EPROM", "flash", ...
    std::uint32_t sizeBytes = 0;
    std::string_view boardVoltage;  // the voltages the options offer: "12.5/21 V"
    VppRange vpp;                   // datasheet programming voltage (0: programs at 5 V)
    std::string_view algorithm;     // the routine: "P27256_040"
    std::uint64_t pulseNs = 0, pulseMinNs = 0, pulseMaxNs = 0;
    std::uint64_t writeCycleMaxNs = 0;
    SerialGeometry serial;
    // The socket: the part's pin count (0: not known), where its pin 1 sits,
    // and the pins the routines drive beside the address and data lines.
    int packagePins = 0;
    int firstSocketPin = 0;
    std::string_view socket;  // the socket in words
    std::vector<PinFact> pins;
    // Flash parts: the identifier, the sectors and the embedded operations'
    // datasheet maxima.
    bool identifier = false;
    std::uint8_t maker = 0;
    std::uint8_t device = 0;
    std::string_view makerName;
    std::vector<SectorRun> sectors;
    std::uint64_t programMaxNs = 0, sectorEraseMaxNs = 0, chipEraseMaxNs = 0;
    bool open = false;
    std::string_view closedReason;  // why a closed row is closed
    std::string_view note;          // what an open row stands for, when its name does not say
};

// The facts of a row; DeviceKey::None gives empty facts (row -1).
DeviceFacts GatherDeviceFacts(DeviceKey key);

// The facts as labelled lines ("Size", "32768 bytes (32 KiB)"), in the
// order they are shown; a fact the row does not have is left out.
std::vector<std::pair<std::string, std::string>> DeviceFactLines(const DeviceFacts& facts);
// The lines as one text, each "Label: value", the values lined up.
std::string DeviceFactsText(const DeviceFacts& facts);

// The words the device list and the facts share.
std::string_view DeviceTypeText(DeviceFamilyKind family);
std::string_view OfferedVoltageText(const DeviceDescriptor& d);
std::string_view AlgorithmName(ProgramAlgorithm algorithm);
// "32 KiB", "1 MiB", "128 B".
std::string SizeUnitText(std::uint32_t bytes);

}  // namespace voltrix
