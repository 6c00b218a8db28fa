#pragma once

#include <cstdint>
#include <string_view>

#include "base/device_descriptor.h"
#include "base/flash_part.h"

namespace voltrix {

// The part of a row; nullptr for rows that are not flash parts this
// program drives.
const FlashPart* FlashPartOf(DeviceKey key);
// The row whose part answers with maker and device; DeviceKey::None when
// no row's part does.
DeviceKey RowOfIdentifier(std::uint8_t maker, std::uint8_t device);
// The maker a JEDEC maker code stands for ("AMD"); "" when unknown.
std::string_view MakerName(std::uint8_t maker);

}  // namespace voltrix
