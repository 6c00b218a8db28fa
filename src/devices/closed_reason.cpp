#include "devices/closed_reason.h"

namespace voltrix {

std::string_view ClosedReason(DeviceKey key) {
    const DeviceDescriptor& d = Descriptor(key);
    if (d.available)
        return {};
    return d.note.empty() ? std::string_view("no routine for it") : d.note;
}

std::uint32_t PartSizeBytes(DeviceKey key) {
    const DeviceDescriptor& d = Descriptor(key);
    return d.partBytes != 0 ? d.partBytes : d.sizeBytes;
}

std::string_view RowNote(DeviceKey key) {
    const DeviceDescriptor& d = Descriptor(key);
    return d.available ? d.note : std::string_view{};
}

}  // namespace voltrix
