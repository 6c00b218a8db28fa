#pragma once

#include <cstddef>
#include <cstdint>

namespace voltrix {

// What the flash routines need to know of a flash row's part: the
// identifier it answers with, its sectors and the datasheet maximum of each
// embedded operation, which bound the status polling. A row names its part
// (DeviceDescriptor::flash); the parts are kept beside the rows.
struct FlashPart {
    std::uint8_t maker = 0;
    std::uint8_t device = 0;
    // Sector sizes from address 0 up; a single entry repeats to the end.
    const std::uint32_t* sectorSizes = nullptr;
    std::size_t sectorKinds = 0;
    std::uint64_t programMaxNs = 0;  // byte program (AT29C256: page write)
    std::uint64_t sectorEraseMaxNs = 0;
    std::uint64_t chipEraseMaxNs = 0;
    bool timeLimitFlag = false;  // D5 reports an embedded operation that failed
    // The identifier mode shows each sector's protection at its base + 2
    // (01h protected): the AMD kind, whose sectors a programmer can lock.
    bool protectionStatus = false;

    bool HasSectorErase() const { return sectorKinds > 0; }
    std::size_t Sectors(std::uint32_t size) const;
    std::uint32_t SectorStart(std::size_t sector) const;
    std::uint32_t SectorEnd(std::size_t sector, std::uint32_t size) const;  // one past
};

}  // namespace voltrix
