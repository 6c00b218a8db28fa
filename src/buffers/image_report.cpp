#include "buffers/image_report.h"

#include <algorithm>

#include "base/device_descriptor.h"
#include "base/number_text.h"
#include "base/state.h"
#include "buffers/checksums.h"

namespace voltrix {

std::string ImageSumsLine(const std::uint8_t* data, std::size_t length) {
    return "Image of " + std::to_string(length) + " bytes - " +
           ImageSumsText(ComputeImageSums(data, length));
}

std::size_t DeviceImageLength(const State& s) {
    const std::int32_t length =
        !s.DeviceCode.empty() && s.DeviceSize > 0 ? s.DeviceSize : s.CodeLength;
    return static_cast<std::size_t>(length > 0 ? length : 0);
}

std::int32_t CodeWalkLength(const State& s) {
    return std::max<std::int32_t>(0, std::min(s.CodeLength, s.DeviceSize));
}

std::int32_t CodePagesLength(const State& s) {
    const std::int32_t pages = (CodeWalkLength(s) + 255) / 256 * 256;
    return std::min(pages, std::max<std::int32_t>(s.DeviceSize, 0));
}

// Past a short file the buffer holds FFh: the EPROM routines skip FFh
// bytes and the EEPROM routines stop at the file's end, so every family
// leaves the chip as it is there. Only the part a blank check walks (the
// file's last page) is known to be erased.
std::string CodeFileFitText(const State& s) {
    if (s.DeviceCode.empty() || s.DeviceSize <= 0 || s.CodeLength == s.DeviceSize)
        return {};
    const std::string sizes = "File is " + std::to_string(s.CodeLength) + " bytes, " +
                              (s.CodeLength < s.DeviceSize ? "shorter" : "longer") + " than the " +
                              std::to_string(s.DeviceSize) + " bytes of " + s.SelectedDeviceName;
    if (s.CodeLength < s.DeviceSize) {
        std::string text = sizes + ": programming leaves bytes " + HexTextH(s.CodeLength) + " to " +
                           HexTextH(s.DeviceSize - 1) + " of the device as they are";
        const std::int32_t checked = CodePagesLength(s);
        const bool walksPages = ReadsInParallel(Descriptor(s.Device));
        if (walksPages && checked > s.CodeLength)
            return text + "; a blank check covers bytes " + HexTextH(s.CodeLength) + " to " +
                   HexTextH(checked - 1) + ", not the rest";
        return text + "; no check covers them";
    }
    // Longer files stay allowed: split images are loaded whole.
    return sizes + ": bytes from " + HexTextH(s.DeviceSize) + " on are left out";
}

}  // namespace voltrix
