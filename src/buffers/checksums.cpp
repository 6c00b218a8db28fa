#include "buffers/checksums.h"

#include <array>
#include <cstdio>

namespace voltrix {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

ImageSums ComputeImageSums(const std::uint8_t* data, std::size_t length) {
    ImageSums sums;
    std::uint32_t crc = 0xFFFFFFFFu;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        sum += data[i];
        crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    }
    sums.sum16 = static_cast<std::uint16_t>(sum & 0xFFFFu);
    sums.crc32 = crc ^ 0xFFFFFFFFu;
    return sums;
}

std::string ImageSumsText(const ImageSums& sums) {
    char text[48];
    std::snprintf(text, sizeof text, "Sum: %04Xh  CRC-32: %08Xh", static_cast<unsigned>(sums.sum16),
                  static_cast<unsigned>(sums.crc32));
    return text;
}

}  // namespace voltrix
