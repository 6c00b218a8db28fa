#include "buffers/checksums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voltrix {
namespace {

TEST(ChecksumsTest, KnownImages) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> image;
        std::uint16_t sum16;
        std::uint32_t crc32;
    };
    const std::string check = "123456789";
    const Case cases[] = {
        {"empty image", {}, 0x0000, 0x00000000u},
        // The CRC-32 check value every implementation of IEEE 802.3 agrees on.
        {"check string", {check.begin(), check.end()}, 0x01DD, 0xCBF43926u},
        // 32 KB of FFh, an erased 27C256: the sum wraps at 16 bits.
        {"erased 27C256", std::vector<std::uint8_t>(32768, 0xFF), 0x8000, 0x1B43EABDu},
    };
    for (const Case& c : cases) {
        const ImageSums sums = ComputeImageSums(c.image.data(), c.image.size());
        EXPECT_EQ(sums.sum16, c.sum16) << c.name;
        EXPECT_EQ(sums.crc32, c.crc32) << c.name;
    }
}

TEST(ChecksumsTest, TextShowsBothSumsInUpperCaseHex) {
    EXPECT_EQ(ImageSumsText({0x01DD, 0xCBF43926u}), "Sum: 01DDh  CRC-32: CBF43926h");
}

}  // namespace
}  // namespace voltrix
