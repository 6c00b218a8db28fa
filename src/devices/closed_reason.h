#pragma once

#include <cstdint>
#include <string_view>

#include "base/device_descriptor.h"

namespace voltrix {

// Why a row the catalog lists is closed ("" for an open row): shown beside
// the row in the device list of the command line and in the refusal of a
// selection.
std::string_view ClosedReason(DeviceKey key);
// The bytes the part itself holds. A row may keep another part's size on
// purpose (the closed 2716 row keeps the 2732's); the list shows the part's.
std::uint32_t PartSizeBytes(DeviceKey key);
// What an open row stands for where its name alone does not say ("" when
// it does).
std::string_view RowNote(DeviceKey key);

}  // namespace voltrix
