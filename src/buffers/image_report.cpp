#include "buffers/image_report.h"

#include "app/number_text.h"
#include "app/state.h"
#include "buffers/checksums.h"

namespace voltrix {

namespace {

std::string Hex(std::int32_t value) {
    return HexText(static_cast<std::uint32_t>(value)) + "h";
}

}  // namespace

std::string ImageSumsLine(const std::uint8_t* data, std::size_t length) {
    return "Image of " + std::to_string(length) + " bytes - " +
           ImageSumsText(ComputeImageSums(data, length));
}

std::size_t DeviceImageLength(const State& s) {
    const std::int32_t length =
        !s.DeviceCode.empty() && s.DeviceSize > 0 ? s.DeviceSize : s.CodeLength;
    return static_cast<std::size_t>(length > 0 ? length : 0);
}

std::string CodeFileFitText(const State& s) {
    if (s.DeviceCode.empty() || s.DeviceSize <= 0 || s.CodeLength == s.DeviceSize)
        return {};
    const std::string sizes = "File is " + std::to_string(s.CodeLength) + " bytes, " +
                              (s.CodeLength < s.DeviceSize ? "shorter" : "longer") + " than the " +
                              std::to_string(s.DeviceSize) + " bytes of " + s.SelectedDeviceName;
    if (s.CodeLength < s.DeviceSize)
        return sizes + ": bytes " + Hex(s.CodeLength) + " to " + Hex(s.DeviceSize - 1) +
               " hold FFh and stay erased";
    // Longer files stay allowed: split images are loaded whole.
    return sizes + ": bytes from " + Hex(s.DeviceSize) + " on are left out";
}

}  // namespace voltrix
