#include "buffers/image_report.h"

#include <algorithm>

#include "base/buffer_state.h"
#include "base/device_descriptor.h"
#include "base/number_text.h"
#include "base/selection_state.h"
#include "buffers/checksums.h"

namespace voltrix {

std::string ImageSumsLine(const std::uint8_t* data, std::size_t length) {
    return "Image of " + std::to_string(length) + " bytes - " +
           ImageSumsText(ComputeImageSums(data, length));
}

std::size_t DeviceImageLength(const BufferState& b, const SelectionState& d) {
    const std::int32_t length =
        !d.DeviceCode.empty() && d.DeviceSize > 0 ? d.DeviceSize : b.CodeLength;
    return static_cast<std::size_t>(length > 0 ? length : 0);
}

std::int32_t CodeWalkLength(const BufferState& b, const SelectionState& d) {
    return std::max<std::int32_t>(0, std::min(b.CodeLength, d.DeviceSize));
}

std::int32_t CodePagesLength(const BufferState& b, const SelectionState& d) {
    const std::int32_t pages = (CodeWalkLength(b, d) + 255) / 256 * 256;
    return std::min(pages, std::max<std::int32_t>(d.DeviceSize, 0));
}

std::int32_t FileBytesOnChip(const BufferState& b, const SelectionState& d, ByteLane lane) {
    std::int32_t fileBytes = b.CodeLength;
    const bool serial = Descriptor(d.Device).familyKind == DeviceFamilyKind::SerialEeprom;
    if (!serial && lane == ByteLane::High)
        fileBytes = b.CodeLength / 2;  // the odd indexes below CodeLength
    else if (!serial && lane == ByteLane::Low)
        fileBytes = (b.CodeLength + 1) / 2;  // the even ones
    return std::max<std::int32_t>(0, std::min(fileBytes, d.DeviceSize));
}

std::int32_t FileBytesInRange(const BufferState& b, const SelectionState& d, ByteLane lane) {
    const std::int32_t onChip = FileBytesOnChip(b, d, lane);
    if (!d.Range.Set())
        return onChip;
    return std::max(0, d.Range.End(onChip) - d.Range.first);
}

bool WritesWholeChip(const DeviceDescriptor& device) {
    return device.algorithm == ProgramAlgorithm::P28C256 ||
           device.algorithm == ProgramAlgorithm::P29C256;
}

std::int32_t WritePageBytes(const DeviceDescriptor& device) {
    if (WritesWholeChip(device))
        return 64;
    if (device.familyKind == DeviceFamilyKind::SerialEeprom && device.serial.pageBytes > 0)
        return device.serial.pageBytes;
    return 1;
}

// Past a short file the buffer holds FFh: the EPROM routines skip FFh
// bytes and the EEPROM routines stop at the file's end, so every family
// leaves the chip as it is there, but for the page routines, which write
// the chip whole. Only the part a blank check walks (the
// file's last page) is known to be erased.
std::string CodeFileFitText(const BufferState& b, const SelectionState& d) {
    if (d.DeviceCode.empty() || d.DeviceSize <= 0 || b.CodeLength == d.DeviceSize)
        return {};
    const std::string sizes = "File is " + std::to_string(b.CodeLength) + " bytes, " +
                              (b.CodeLength < d.DeviceSize ? "shorter" : "longer") + " than the " +
                              std::to_string(d.DeviceSize) + " bytes of " + d.SelectedDeviceName;
    // Addresses as wide as the device's highest one, as every other line gives them.
    const auto At = [&d](std::int32_t address) {
        return DeviceAddressText(static_cast<std::uint32_t>(address), d.DeviceSize);
    };
    if (b.CodeLength < d.DeviceSize && WritesWholeChip(Descriptor(d.Device)))
        return sizes + ": programming writes the whole chip, FFh over bytes " + At(b.CodeLength) +
               " to " + At(d.DeviceSize - 1);
    if (b.CodeLength < d.DeviceSize) {
        std::string text = sizes + ": programming leaves bytes " + At(b.CodeLength) + " to " +
                           At(d.DeviceSize - 1) + " of the device as they are";
        const std::int32_t checked = CodePagesLength(b, d);
        const bool walksPages = ReadsInParallel(Descriptor(d.Device));
        if (walksPages && checked > b.CodeLength)
            return text + "; a blank check covers bytes " + At(b.CodeLength) + " to " +
                   At(checked - 1) + ", not the rest";
        return text + "; no check covers them";
    }
    // Longer files stay allowed: split images are loaded whole.
    return sizes + ": bytes from " + At(d.DeviceSize) + " on are left out";
}

}  // namespace voltrix
