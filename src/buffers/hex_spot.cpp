#include "buffers/hex_spot.h"

#include <cstddef>

namespace voltrix {

namespace {

constexpr int kAddressDigits = 6;
constexpr int kFirstHexColumn = 8;    // after "AAAAAA| "
constexpr int kGroupColumns = 9;      // four bytes, two digits each, a blank
constexpr int kFirstTextColumn = 46;  // after the groups and "| "
constexpr int kLineBytes = 16;

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<HexSpot> SpotOfColumn(std::int32_t lineAddress, int column) {
    if (column >= kFirstTextColumn && column < kFirstTextColumn + kLineBytes)
        return HexSpot{lineAddress + column - kFirstTextColumn, HexSpot::Text};
    const int inGroups = column - kFirstHexColumn;
    if (inGroups < 0 || inGroups >= 4 * kGroupColumns)
        return std::nullopt;
    const int inGroup = inGroups % kGroupColumns;
    if (inGroup == 8)
        return std::nullopt;
    const int byte = inGroups / kGroupColumns * 4 + inGroup / 2;
    return HexSpot{lineAddress + byte, inGroup % 2 == 0 ? HexSpot::High : HexSpot::Low};
}

int ColumnOfSpot(const HexSpot& spot) {
    const int byte = spot.address % kLineBytes;
    if (spot.part == HexSpot::Text)
        return kFirstTextColumn + byte;
    return kFirstHexColumn + byte / 4 * kGroupColumns + byte % 4 * 2 +
           (spot.part == HexSpot::Low ? 1 : 0);
}

std::optional<std::int32_t> PageLineAddress(const char* line, std::size_t length) {
    if (length < static_cast<std::size_t>(kFirstTextColumn + kLineBytes) ||
        line[kAddressDigits] != '|' || line[kAddressDigits + 1] != ' ')
        return std::nullopt;
    std::int32_t address = 0;
    for (int i = 0; i < kAddressDigits; ++i) {
        const int digit = HexDigitValue(line[i]);
        if (digit < 0)
            return std::nullopt;
        address = address * 16 + digit;
    }
    return address;
}

std::optional<std::uint8_t> ByteOnPageLine(const char* line, std::size_t length,
                                           std::int32_t address) {
    if (address < 0 || PageLineAddress(line, length) != address - address % kLineBytes)
        return std::nullopt;
    const auto column = static_cast<std::size_t>(ColumnOfSpot({address, HexSpot::High}));
    const int high = HexDigitValue(line[column]);
    const int low = HexDigitValue(line[column + 1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

}  // namespace voltrix
