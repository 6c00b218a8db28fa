#include "cli/option_values.h"

#include <array>
#include <cctype>

namespace voltrix::cli {

std::string ParseWhole(const std::string& text, int min, int max, int& value) {
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return "\"" + text + "\" is not a whole number " + range;
    long long parsed = 0;
    for (const char c : text) {
        parsed = parsed * 10 + (c - '0');
        if (parsed > max)
            return "\"" + text + "\" is not in " + range;
    }
    if (parsed < min)
        return "\"" + text + "\" is not in " + range;
    value = static_cast<int>(parsed);
    return {};
}

std::string ParseVoltage(const std::string& text, int& index) {
    // The voltage option buttons in order; 12 stands for 12.5 V as it does
    // everywhere in the program.
    static constexpr std::array<const char*, 5> kTexts = {"5", "12.5", "21", "25", "12"};
    static constexpr std::array<int, 5> kIndexes = {0, 1, 2, 3, 1};
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (text == kTexts[i]) {
            index = kIndexes[i];
            return {};
        }
    return "\"" + text + "\" is not 5, 12.5, 21 or 25";
}

std::string ParseLane(const std::string& text, int& index) {
    static constexpr std::array<const char*, 3> kLanes = {"both", "hi", "low"};
    for (std::size_t i = 0; i < kLanes.size(); ++i)
        if (text == kLanes[i]) {
            index = static_cast<int>(i);
            return {};
        }
    return "\"" + text + "\" is not both, hi or low";
}

std::string ParseAddress(const std::string& text, std::uint32_t& value) {
    const std::string why = "\"" + text + "\" is not an address (32768, 0x8000 or 8000h)";
    std::string digits = text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.erase(0, 2);
        base = 16;
    } else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H')) {
        digits.pop_back();
        base = 16;
    }
    if (digits.empty())
        return why;
    std::uint64_t parsed = 0;
    for (const char c : digits) {
        const auto u = static_cast<unsigned char>(c);
        int digit = -1;
        if (std::isdigit(u))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(u))
            digit = std::toupper(u) - 'A' + 10;
        if (digit < 0)
            return why;
        parsed = parsed * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (parsed > 0xFFFFFFFFull)
            return "\"" + text + "\" does not fit 32 bits";
    }
    value = static_cast<std::uint32_t>(parsed);
    return {};
}

}  // namespace voltrix::cli
