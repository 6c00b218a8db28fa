#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/device_descriptor.h"
#include "operations/flash/flash_parts.h"

namespace voltrix {
namespace {

std::string RowName(DeviceKey key) {
    return std::string(Descriptor(key).name);
}

// The sectors of a part tile its row's size from address 0 to the end,
// each starting where the one before ended.
void ExpectSectorsTileTheRow(const FlashPart& part, std::uint32_t size) {
    const std::size_t sectors = part.Sectors(size);
    ASSERT_GT(sectors, 0u);
    std::uint32_t next = 0;
    for (std::size_t s = 0; s < sectors; ++s) {
        EXPECT_EQ(part.SectorStart(s), next) << "sector " << s;
        EXPECT_GT(part.SectorEnd(s, size), part.SectorStart(s)) << "sector " << s;
        next = part.SectorEnd(s, size);
    }
    EXPECT_EQ(next, size);
    if (part.sectorKinds == 1)
        EXPECT_EQ(size % part.sectorSizes[0], 0u) << "a uniform sector must divide the part";
    else {
        std::uint64_t sum = 0;
        for (std::size_t k = 0; k < part.sectorKinds; ++k)
            sum += part.sectorSizes[k];
        EXPECT_EQ(sum, size) << "the listed sectors must add up to the part";
    }
}

// Every row a flash routine drives carries all its routine needs, and a
// new row of a known family needs nothing beyond its descriptor row: an
// identifier no other row answers with, from a maker the program names,
// sectors that tile the part and a datasheet bound on every embedded
// operation the routine waits for.
TEST(FlashPartRowsTest, EveryDrivenFlashRowCarriesCompleteConsistentFacts) {
    for (int row = 0; row < kDeviceRows; ++row) {
        const DeviceKey key = DeviceKeyOfRow(row);
        const DeviceDescriptor& d = Descriptor(key);
        SCOPED_TRACE(RowName(key));
        const FlashPart* part = FlashPartOf(key);
        const bool flashRoutine = d.algorithm == ProgramAlgorithm::Flash29F ||
                                  d.algorithm == ProgramAlgorithm::P29C256 ||
                                  d.algorithm == ProgramAlgorithm::P28F010;
        if (!flashRoutine) {
            EXPECT_EQ(part, nullptr) << "only rows a flash routine drives name a flash part";
            continue;
        }
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(d.familyKind, DeviceFamilyKind::Flash);
        EXPECT_FALSE(MakerName(part->maker).empty());
        EXPECT_EQ(RowOfIdentifier(part->maker, part->device), key)
            << "another row answers with the same identifier";
        switch (d.algorithm) {
            case ProgramAlgorithm::Flash29F:
                // The embedded-algorithm kind: byte program, sector and
                // chip erase, each polled up to its datasheet maximum.
                EXPECT_EQ(d.quirk, AddressQuirk::HighBit18OnReg3Bit3);
                ASSERT_TRUE(part->HasSectorErase());
                ExpectSectorsTileTheRow(*part, d.sizeBytes);
                EXPECT_GT(part->programMaxNs, 0u);
                EXPECT_GT(part->sectorEraseMaxNs, part->programMaxNs);
                EXPECT_GE(part->chipEraseMaxNs, part->sectorEraseMaxNs);
                EXPECT_EQ(part->protectionStatus, part->timeLimitFlag)
                    << "the AMD kind has both, the SST kind neither";
                break;
            case ProgramAlgorithm::P29C256:
                // Page writes and a chip erase, no sectors to erase.
                EXPECT_FALSE(part->HasSectorErase());
                EXPECT_GT(part->programMaxNs, 0u);
                EXPECT_GT(part->chipEraseMaxNs, 0u);
                EXPECT_FALSE(part->timeLimitFlag);
                break;
            default:
                // The 28F010 kind times its own pulses: no sectors, no
                // embedded operation to bound.
                EXPECT_FALSE(part->HasSectorErase());
                EXPECT_FALSE(part->timeLimitFlag);
                EXPECT_FALSE(part->protectionStatus);
                break;
        }
    }
}

TEST(FlashPartRowsTest, IdentifiersOfNoRowAndTheEmptySelectionFindNothing) {
    EXPECT_EQ(FlashPartOf(DeviceKey::None), nullptr);
    EXPECT_EQ(RowOfIdentifier(0x1F, 0xA4), DeviceKey::None);  // Atmel's 4-Mbit part
    EXPECT_EQ(RowOfIdentifier(0x00, 0x00), DeviceKey::None);
    EXPECT_EQ(RowOfIdentifier(0xFF, 0xFF), DeviceKey::None);
}

}  // namespace
}  // namespace voltrix
