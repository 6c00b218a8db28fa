#include "base/flash_part.h"

namespace voltrix {

std::size_t FlashPart::Sectors(std::uint32_t size) const {
    if (sectorKinds == 1)
        return size / sectorSizes[0];
    return sectorKinds;
}

std::uint32_t FlashPart::SectorStart(std::size_t sector) const {
    if (sectorKinds == 1)
        return static_cast<std::uint32_t>(sector) * sectorSizes[0];
    std::uint32_t start = 0;
    for (std::size_t i = 0; i < sector && i < sectorKinds; ++i)
        start += sectorSizes[i];
    return start;
}

std::uint32_t FlashPart::SectorEnd(std::size_t sector, std::uint32_t size) const {
    return sector + 1 < Sectors(size) ? SectorStart(sector + 1) : size;
}

}  // namespace voltrix
