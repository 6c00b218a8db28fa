#include "devices/catalog.h"

namespace voltrix {

char FamilyCode(DeviceFamilyKind kind) {
    switch (kind) {
        case DeviceFamilyKind::Eprom:
            return 'P';
        case DeviceFamilyKind::Flash:
            return 'F';
        case DeviceFamilyKind::ParallelEeprom:
            return 'E';
        case DeviceFamilyKind::SerialEeprom:
            return 'S';
        case DeviceFamilyKind::Microcontroller:
            return 'M';
        case DeviceFamilyKind::None:
            break;
    }
    return ' ';
}

std::string DeviceListEntry(const DeviceDescriptor& d) {
    std::string entry(d.name);
    if (entry.size() < kCatalogNameWidth)
        entry.resize(kCatalogNameWidth, ' ');
    return d.available ? entry : kNotAvailablePrefix + entry;
}

std::vector<std::string> DeviceListEntries() {
    std::vector<std::string> entries;
    entries.reserve(kDeviceRows);
    for (int row = 0; row < kDeviceRows; ++row)
        entries.push_back(DeviceListEntry(Descriptor(DeviceKeyOfRow(row))));
    return entries;
}

}  // namespace voltrix
