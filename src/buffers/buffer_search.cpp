#include "buffers/buffer_search.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/text.h"

namespace voltrix {

namespace {

// Hex digit pairs with blanks only between whole bytes; false otherwise.
bool HexBytes(const std::string& text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size())
            return false;
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
    }
    return !bytes.empty();
}

}  // namespace

std::optional<std::int32_t> ParseAddressText(const std::string& given) {
    std::string text = Trim(given, kSpacesAndTabs);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = text.substr(2);
    else if (!text.empty() && (text.back() == 'h' || text.back() == 'H'))
        text.pop_back();
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if (value > 0x7FFFFFFFu)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

SearchPattern ParseSearchPattern(const std::string& given) {
    SearchPattern pattern;
    const std::string text = Trim(given, kSpacesAndTabs);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        pattern.asText = true;
        pattern.bytes.assign(text.begin() + 1, text.end() - 1);
        return pattern;
    }
    if (HexBytes(text, pattern.bytes))
        return pattern;
    pattern.asText = true;
    pattern.bytes.assign(text.begin(), text.end());
    return pattern;
}

std::optional<std::size_t> FindNext(const std::uint8_t* data, std::size_t length,
                                    const std::vector<std::uint8_t>& pattern, std::size_t from) {
    if (pattern.empty() || pattern.size() > length)
        return std::nullopt;
    const std::uint8_t* end = data + length;
    const std::size_t start = from < length ? from : 0;
    const std::uint8_t* hit = std::search(data + start, end, pattern.begin(), pattern.end());
    if (hit != end)
        return static_cast<std::size_t>(hit - data);
    // Round to the start: a match that begins before `from` and may run
    // past it still counts.
    const std::size_t wrapEnd = std::min(length, start + pattern.size() - 1);
    hit = std::search(data, data + wrapEnd, pattern.begin(), pattern.end());
    if (hit != data + wrapEnd)
        return static_cast<std::size_t>(hit - data);
    return std::nullopt;
}

}  // namespace voltrix
