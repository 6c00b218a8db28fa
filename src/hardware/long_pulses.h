#pragma once

#include <cstdint>
#include <string>

namespace voltrix {

// The programming pulses of a run that lasted longer than meant by more
// than the datasheet allows: harmless to the chip, but a sign that the PC
// took the processor away during them.
struct LongPulses {
    std::uint32_t count = 0;
    std::uint64_t longestNs = 0;
};

// "3 pulses ran long while the PC was busy: longest 8.1 ms"; "" for none.
std::string LongPulsesText(const LongPulses& pulses);

// A pulse's width: "96.0 us", "8.1 ms", "1.25 s".
std::string PulseWidthText(std::uint64_t ns);

}  // namespace voltrix
