#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace voltrix {

// Where the caret stands on a page line: a byte, and in it the high or low
// hex digit, or the byte's character in the text column.
struct HexSpot {
    std::int32_t address = 0;
    enum Part { High, Low, Text } part = High;
};

// The spot a caret column of a page line stands on; none for the address,
// the bars and the blanks between the groups. A page line is the address
// column, "| ", four groups of four bytes with a blank after each, "| " and
// sixteen characters.
std::optional<HexSpot> SpotOfColumn(std::int32_t lineAddress, int column);
// The caret column of a spot on its line.
int ColumnOfSpot(const HexSpot& spot);
// The address a page line starts with, if the line is a page line.
std::optional<std::int32_t> PageLineAddress(const char* line, std::size_t length);
// The byte at address as a page line shows it in its hex columns; none
// when the line is not the page line of that address.
std::optional<std::uint8_t> ByteOnPageLine(const char* line, std::size_t length,
                                           std::int32_t address);

}  // namespace voltrix
