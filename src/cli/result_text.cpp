#include "cli/result_text.h"

#include "base/number_text.h"

#include <cstdio>

#include "base/number_text.h"

namespace voltrix::cli {

std::string AddressText(std::uint32_t address, std::int32_t deviceSize) {
    std::size_t digits = 4;
    for (std::uint32_t top = deviceSize > 0 ? static_cast<std::uint32_t>(deviceSize - 1) : 0;
         top >> (4 * digits) != 0;)
        ++digits;
    return HexText(address, digits) + "h";
}

std::string ByteText(std::uint8_t byte) {
    return HexText(byte, 2) + "h";
}

std::string SpanText(double seconds, bool virtualTime) {
    char text[48];
    if (seconds < 1.0)
        std::snprintf(text, sizeof text, "%.0f ms", seconds * 1000.0);
    else if (seconds < 60.0)
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    else
        std::snprintf(text, sizeof text, "%d min %d s", static_cast<int>(seconds) / 60,
                      static_cast<int>(seconds) % 60);
    return std::string(text) + (virtualTime ? " of virtual time" : "");
}

std::string BytesText(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::string NoBoardText() {
    return "No board answers on 378h, 278h or 3BCh: see `voltrix-cli detect`, or try "
           "`--board virtual`";
}

std::string NoPortAccessText(const std::string& problem) {
    // The backend's sentence says what failed and, where it knows one, the fix.
    std::string why = problem;
    while (!why.empty() && (why.back() == '.' || why.back() == ' '))
        why.pop_back();
    return "The LPT port cannot be reached: " + why + "; or try `--board virtual`";
}

}  // namespace voltrix::cli
