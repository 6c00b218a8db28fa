#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voltrix {

// An address the operator types into the view's go-to field: hexadecimal,
// as the view shows addresses, with an optional "h" suffix or "0x" prefix
// ("F0000", "F0000h", "0xF0000"). Empty when the text is no such number or
// does not fit the 32-bit signed address.
std::optional<std::int32_t> ParseAddressText(const std::string& text);

// What the find field looks for. Pairs of hex digits, blanks between them
// allowed ("CA FE 00"), are bytes; text in double quotes, or anything that
// is not such pairs, is looked for as its characters.
struct SearchPattern {
    std::vector<std::uint8_t> bytes;
    bool asText = false;
};
SearchPattern ParseSearchPattern(const std::string& text);

// The first match of pattern in data[0 .. length) at or after from, going
// round to the start once; empty when there is none.
std::optional<std::size_t> FindNext(const std::uint8_t* data, std::size_t length,
                                    const std::vector<std::uint8_t>& pattern, std::size_t from);

}  // namespace voltrix
