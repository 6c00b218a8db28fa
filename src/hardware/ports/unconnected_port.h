#pragma once

#include <cstdint>

namespace voltrix::ports {

// What a PC parallel port with nothing attached reads: the status inputs
// float high (bits 3..6 read 1; BUSY, bit 7, reads inverted as 0; the
// reserved bits 0..2 read 1), so the status register gives 7Fh whatever is
// written. Such a constant fails both board probes, which need the status
// lines to follow the data port. The data port reads back its last write;
// the control register its last write with the unused top bits high.
inline constexpr std::uint8_t kUnconnectedStatus = 0x7F;

inline constexpr std::uint8_t UnconnectedControl(std::uint8_t lastWritten) {
    return static_cast<std::uint8_t>((lastWritten & 0x1F) | 0xE0);
}

}  // namespace voltrix::ports
