#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

#include "base/number_text.h"

namespace voltrix::sim {

// A number in a fault's text, read as the program reads every number:
// decimal, or hex as 0x10 or 10h.
inline bool ParseFaultNumber(std::string_view text, std::uint32_t& value) {
    return ParseNumber(text, value);
}

// The XXYY of a wrong-id fault: maker XX and device YY in hex.
inline bool ParseIdentifier(std::string_view text, std::uint8_t& maker, std::uint8_t& device) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    if (text.size() != 4 || ec != std::errc() || ptr != end)
        return false;
    maker = static_cast<std::uint8_t>(value >> 8);
    device = static_cast<std::uint8_t>(value & 0xFF);
    return true;
}

// Splits "name:argument"; argument is empty when there is no colon.
inline std::string_view FaultName(std::string_view fault, std::string_view& argument) {
    const auto colon = fault.find(':');
    argument = colon == std::string_view::npos ? std::string_view{} : fault.substr(colon + 1);
    return fault.substr(0, colon);
}

}  // namespace voltrix::sim
