#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace voltrix {

// The characters the buffer pages show as themselves in the ASCII column:
// the printable ASCII set without the blank, the double quote, the back
// quote and the tilde (91 characters).
inline constexpr const char* kPrintableChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890-=\\!@#$%^&*()_+|[]}{;:'/?.>,<";

inline constexpr int kHexLineBytes = 16;

// For each byte value, the character its ASCII column shows.
using AsciiColumnTable = std::array<char, 256>;

// A byte shows as itself when its character occurs in printable, else as ".".
AsciiColumnTable AsciiTableFromPrintable(const std::string& printable);

// Appends one 62-character page line for the 16 bytes at bytes:
// "0001F0| 4142007E FFFFFFFF FFFFFFFF FFFFFFFF | AB.............."
// Only the low six hex digits of address are shown.
void AppendHexLine(std::string& text, std::int32_t address, const std::uint8_t* bytes,
                   const AsciiColumnTable& ascii);

}  // namespace voltrix
