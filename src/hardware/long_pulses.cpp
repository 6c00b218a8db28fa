/*
 * Formats pulse widths and the summary of overlong pulses as short text, picking the unit by size.
 */
#include "hardware/long_pulses.h"

#include <cstdio>

namespace voltrix {

std::string PulseWidthText(std::uint64_t ns) {
    char text[32];
    const double value = static_cast<double>(ns);
    if (ns < 1'000'000)
        std::snprintf(text, sizeof text, "%.1f us", value / 1e3);
    else if (ns < 1'000'000'000)
        std::snprintf(text, sizeof text, "%.1f ms", value / 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f s", value / 1e9);
    return text;
}

std::string LongPulsesText(const LongPulses& pulses) {
    if (pulses.count == 0)
        return {};
    return std::to_string(pulses.count) + (pulses.count == 1 ? " pulse" : " pulses") +
           " ran long while the PC was busy: longest " + PulseWidthText(pulses.longestNs);
}

}  // namespace voltrix
