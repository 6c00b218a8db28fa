#include "operations/flash/flash_parts.h"

#include <array>

namespace voltrix {

namespace {

constexpr std::uint64_t kUs = 1000;
constexpr std::uint64_t kMs = 1000 * kUs;
constexpr std::uint64_t kS = 1000 * kMs;
constexpr std::uint32_t kKiB = 1024;

constexpr std::uint32_t kSectors16K[] = {16 * kKiB};
constexpr std::uint32_t kSectors64K[] = {64 * kKiB};
constexpr std::uint32_t kSectors4K[] = {4 * kKiB};
// Am29F002B, top boot block: three of 64 KiB, then 32, 8, 8 and 16 KiB.
constexpr std::uint32_t kSectors002Top[] = {64 * kKiB, 64 * kKiB, 64 * kKiB, 32 * kKiB,
                                            8 * kKiB,  8 * kKiB,  16 * kKiB};

// Datasheet maxima. AMD 5 V family (Am29F010B, Am29F002B, Am29F040B and the
// AMIC and EON parts made to it): byte 300 us, sector 8 s, chip 64 s, with
// D5 as the time-limit flag. SST39SF0x0: byte 20 us, sector 25 ms, chip
// 100 ms, no D5. AT29C256: page write 10 ms; its chip erase is given as
// 10 ms in one revision and 20 ms in another, so the longer one bounds it.
template <std::size_t N>
constexpr FlashPart Amd(DeviceKey key, std::uint8_t maker, std::uint8_t device,
                        const std::uint32_t (&sectors)[N]) {
    return {key, maker, device, sectors, N, 300 * kUs, 8 * kS, 64 * kS, true, true};
}
constexpr FlashPart Sst(DeviceKey key, std::uint8_t device) {
    return {key, 0xBF, device, kSectors4K, 1, 20 * kUs, 25 * kMs, 100 * kMs, false};
}

constexpr std::array<FlashPart, 12> kParts{{
    {DeviceKey::FlashAT29C256, 0x1F, 0xDC, nullptr, 0, 10 * kMs, 0, 20 * kMs, false},
    Amd(DeviceKey::FlashA29040, 0x37, 0x86, kSectors64K),
    Amd(DeviceKey::FlashAM29F010, 0x01, 0x20, kSectors16K),
    // No uniform-sector Am29F020 exists; AMD's 5 V 2-Mbit part is the
    // Am29F002B, whose top-boot form answers 01h B0h.
    Amd(DeviceKey::FlashAM29F020, 0x01, 0xB0, kSectors002Top),
    Amd(DeviceKey::FlashAM29F040, 0x01, 0xA4, kSectors64K),
    Amd(DeviceKey::FlashEN29F040, 0x1C, 0x04, kSectors64K),
    Sst(DeviceKey::FlashSST39SF010A, 0xB5),
    Sst(DeviceKey::FlashSST39SF020A, 0xB6),
    Sst(DeviceKey::FlashSST39SF040, 0xB7),
    // Catalyst's 28F010-kind parts: no sectors, the chip erased by pulses.
    {DeviceKey::FlashCAT28F010, 0x31, 0xB4, nullptr, 0, 0, 0, 0, false},
    {DeviceKey::FlashCAT28F020, 0x31, 0xBD, nullptr, 0, 0, 0, 0, false},
    // Atmel's 4-Mbit sector-write part, for naming only: no row drives it.
    {DeviceKey::None, 0x1F, 0xA4, nullptr, 0, 0, 0, 0, false},
}};

struct Maker {
    std::uint8_t code;
    std::string_view name;
};
constexpr Maker kMakers[] = {
    {0x01, "AMD"},  {0x1C, "EON"},   {0x1F, "Atmel"}, {0x20, "ST"},       {0x31, "Catalyst"},
    {0x37, "AMIC"}, {0x89, "Intel"}, {0xBF, "SST"},   {0xC2, "Macronix"}, {0xDA, "Winbond"},
};

}  // namespace

std::size_t FlashPart::Sectors(std::uint32_t size) const {
    if (sectorKinds == 1)
        return size / sectorSizes[0];
    return sectorKinds;
}

std::uint32_t FlashPart::SectorStart(std::size_t sector) const {
    if (sectorKinds == 1)
        return static_cast<std::uint32_t>(sector) * sectorSizes[0];
    std::uint32_t start = 0;
    for (std::size_t i = 0; i < sector && i < sectorKinds; ++i)
        start += sectorSizes[i];
    return start;
}

std::uint32_t FlashPart::SectorEnd(std::size_t sector, std::uint32_t size) const {
    return sector + 1 < Sectors(size) ? SectorStart(sector + 1) : size;
}

const FlashPart* FlashPartOf(DeviceKey key) {
    if (key == DeviceKey::None)
        return nullptr;
    for (const FlashPart& part : kParts)
        if (part.key == key)
            return &part;
    return nullptr;
}

DeviceKey RowOfIdentifier(std::uint8_t maker, std::uint8_t device) {
    for (const FlashPart& part : kParts)
        if (part.maker == maker && part.device == device)
            return part.key;
    return DeviceKey::None;
}

std::string_view MakerName(std::uint8_t maker) {
    for (const Maker& m : kMakers)
        if (m.code == maker)
            return m.name;
    return {};
}

}  // namespace voltrix
