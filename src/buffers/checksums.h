#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace voltrix {

// The two sums an operator compares a chip with: the classic EPROM
// programmer's 16-bit byte sum and the CRC-32 that build tools print
// (IEEE 802.3, the same value as zlib's crc32).
struct ImageSums {
    std::uint16_t sum16 = 0;
    std::uint32_t crc32 = 0;
};

ImageSums ComputeImageSums(const std::uint8_t* data, std::size_t length);

// "Sum: 1FE0h  CRC-32: 0A1B2C3Dh", as the log and the window show it.
std::string ImageSumsText(const ImageSums& sums);

}  // namespace voltrix
