#pragma once

#include <array>
#include <cstdint>

namespace voltrix::ports {

// The three legacy parallel-port base addresses the program probes.
inline constexpr std::array<std::uint16_t, 3> kStandardBases{0x378, 0x278, 0x3BC};

// Index of the standard port a register address belongs to (base, base+1,
// base+2), or -1.
inline constexpr int StandardSlotOf(std::uint16_t port) {
    if ((port & 3u) == 3u)
        return -1;
    const auto base = static_cast<std::uint16_t>(port & ~3u);
    for (std::size_t i = 0; i < kStandardBases.size(); ++i)
        if (kStandardBases[i] == base)
            return static_cast<int>(i);
    return -1;
}

}  // namespace voltrix::ports
