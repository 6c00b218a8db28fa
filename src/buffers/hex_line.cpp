#include "buffers/hex_line.h"

namespace voltrix {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

AsciiColumnTable AsciiTableFromPrintable(const std::string& printable) {
    AsciiColumnTable table;
    table.fill('.');
    for (const char c : printable)
        table[static_cast<unsigned char>(c)] = c;
    return table;
}

void AppendHexLine(std::string& text, std::int32_t address, const std::uint8_t* bytes,
                   const AsciiColumnTable& ascii) {
    const auto a = static_cast<std::uint32_t>(address);
    for (int shift = 20; shift >= 0; shift -= 4)
        text += kHexDigits[(a >> shift) & 0xF];
    text += "| ";
    for (int group = 0; group < 4; ++group) {
        for (int k = 0; k < 4; ++k) {
            const std::uint8_t b = bytes[group * 4 + k];
            text += kHexDigits[b >> 4];
            text += kHexDigits[b & 0xF];
        }
        text += ' ';
    }
    text += "| ";
    for (int k = 0; k < kHexLineBytes; ++k)
        text += ascii[bytes[k]];
}

}  // namespace voltrix
