#pragma once

#include <string_view>

#include "base/device_descriptor.h"

namespace voltrix {

// Why a row the catalog lists is closed ("" for an open row): shown beside
// the row in the device list of the command line and in the refusal of a
// selection.
std::string_view ClosedReason(DeviceKey key);
// What an open row stands for where its name alone does not say ("" when
// it does).
std::string_view RowNote(DeviceKey key);

}  // namespace voltrix
