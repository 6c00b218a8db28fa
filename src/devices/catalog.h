#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/device_descriptor.h"

namespace voltrix {

// The device list shows every name padded with blanks to this width, and a
// closed row behind this prefix.
inline constexpr std::size_t kCatalogNameWidth = 30;
inline constexpr const char* kNotAvailablePrefix = "N/A - ";

// The one-letter family code the program keeps with a selection: "P" EPROM,
// "F" flash, "E" parallel EEPROM, "S" serial EEPROM, "M" microcontroller.
char FamilyCode(DeviceFamilyKind kind);

// The row's entry in the device list.
std::string DeviceListEntry(const DeviceDescriptor& d);
// The entries of every row, in row order: the list index is the row number.
std::vector<std::string> DeviceListEntries();

}  // namespace voltrix
