/*
 * Looks up flash parts through the device descriptors, by row or by the identifier a chip answers
 * with, and names makers from a small table of codes.
 */
#include "operations/flash/flash_parts.h"

namespace voltrix {

namespace {

struct Maker {
    std::uint8_t code;
    std::string_view name;
};
constexpr Maker kMakers[] = {
    {0x01, "AMD"},  {0x1C, "EON"},   {0x1F, "Atmel"}, {0x20, "ST"},       {0x31, "Catalyst"},
    {0x37, "AMIC"}, {0x89, "Intel"}, {0xBF, "SST"},   {0xC2, "Macronix"}, {0xDA, "Winbond"},
};

}  // namespace

const FlashPart* FlashPartOf(DeviceKey key) {
    return Descriptor(key).flash;
}

// Both codes must match, and the first row in table order wins when several rows share a part.
// Rows without a flash part are passed over.
DeviceKey RowOfIdentifier(std::uint8_t maker, std::uint8_t device) {
    for (int row = 0; row < kDeviceRows; ++row) {
        const DeviceKey key = DeviceKeyOfRow(row);
        const FlashPart* part = FlashPartOf(key);
        if (part != nullptr && part->maker == maker && part->device == device)
            return key;
    }
    return DeviceKey::None;
}

std::string_view MakerName(std::uint8_t maker) {
    for (const Maker& m : kMakers)
        if (m.code == maker)
            return m.name;
    return {};
}

}  // namespace voltrix
