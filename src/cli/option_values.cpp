#include "cli/option_values.h"

#include <array>

#include "base/number_text.h"

namespace voltrix::cli {

std::string ParseWhole(const std::string& text, int min, int max, int& value) {
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    std::uint32_t parsed = 0;
    if (!ParseNumber(text, parsed))
        return "\"" + text + "\" is not a whole number " + range;
    if (parsed < static_cast<std::uint32_t>(min) || parsed > static_cast<std::uint32_t>(max))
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

std::string ParseFormat(const std::string& text, ChosenFormat& format) {
    static constexpr std::array<const char*, 3> kNames = {"bin", "ihex", "srec"};
    static constexpr std::array<LoadFileFormat, 3> kFormats = {
        LoadFileFormat::Binary, LoadFileFormat::IntelHex, LoadFileFormat::SRecord};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i]) {
            format = kFormats[i];
            return {};
        }
    return "\"" + text + "\" is not bin, ihex or srec";
}

std::string ParseAddress(const std::string& text, std::uint32_t& value) {
    std::uint64_t parsed = 0;
    if (!ParseNumber(text, parsed))
        return "\"" + text + "\" is not an address (32768, 0x8000 or 8000h)";
    if (parsed > 0xFFFFFFFFull)
        return "\"" + text + "\" does not fit 32 bits";
    value = static_cast<std::uint32_t>(parsed);
    return {};
}

std::string ParseRangeText(const std::string& text, RangeRequest& range) {
    const std::size_t mark = text.find_first_of(":+");
    const std::string usage = "\"" + text +
                              "\" is not a range: START:END (END included) or START+LENGTH, "
                              "numbers as 256, 0x100 or 100h";
    if (mark == std::string::npos || text.find_first_of(":+", mark + 1) != std::string::npos)
        return usage;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    if (!ParseAddress(text.substr(0, mark), start).empty() ||
        !ParseAddress(text.substr(mark + 1), end).empty())
        return usage;
    range = {start, end, text[mark] == '+'};
    return {};
}

}  // namespace voltrix::cli
