#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voltrix {

// Number conversions for the program's small text files, in the manner of
// the classic BASIC Val: blanks (space, tab, line feed) are skipped
// anywhere, the number ends at the first character that cannot continue it,
// and text without digits is 0. They never fail and never throw.

// The value of one hexadecimal digit (either case), -1 for any other
// character.
int HexDigitValue(char c);

// Hexadecimal digits (no prefix, no sign). The value saturates at
// UINT64_MAX, so any length of input is safe.
std::uint64_t HexTextValue(std::string_view text);

// Decimal number: optional sign, digits, optional fraction, optional
// exponent (E or D). Too large a value gives an infinity.
double DecimalTextValue(std::string_view text);

// Strict number reading, for texts a program or a person writes on
// purpose (port bases from the kernel, fault texts): digits only, no
// blanks, no sign.

// The unsigned number at the start of text in radix 10 or 16 (hexadecimal
// digits in either case, after an optional 0x or 0X mark), with the count
// of characters it takes; nullopt when no digit starts the text or the
// value does not fit 64 bits.
struct LeadingNumber {
    std::uint64_t value = 0;
    std::size_t length = 0;
};
std::optional<LeadingNumber> ReadLeadingNumber(std::string_view text, int radix);

// The program's one reading of a number a person types (options, fault
// texts, addresses): the whole text as one number that fits 32 bits,
// decimal without a leading zero ("0" itself aside), or hexadecimal after
// 0x or 0X or before an h or H ("0x3F0", "3F0h", "0FFh"). False for
// anything else: blanks, signs, a leading zero (octal to C, decimal to a
// person), both hex marks at once.
bool ParseNumber(std::string_view text, std::uint32_t& value);
// The same for a number that fits 64 bits.
bool ParseNumber(std::string_view text, std::uint64_t& value);

// Rounds to the nearest integer, halves to the even one; nullopt when the
// result does not fit the type (or the value is not a number).
std::optional<std::int16_t> RoundToInt16(double value);
std::optional<std::int32_t> RoundToInt32(double value);

// A hexadecimal 16-bit quantity as the signed field holding it: 0..FFFFh,
// where 8000h and up read as negative. nullopt above FFFFh.
std::optional<std::int16_t> HexTextToInt16(std::string_view text);

// Upper-case hexadecimal without leading zeros ("0" for zero), as ports,
// addresses and bytes are shown.
std::string HexText(std::uint32_t value);
// The same with leading zeros to at least width digits ("00FF" for width 4),
// as sums and checksums are shown.
std::string HexText(std::uint32_t value, std::size_t width);
// The same with the h suffix the log puts after addresses and bytes ("3E8h").
std::string HexTextH(std::uint32_t value);

// A count and its noun, the noun in the plural but for one: "1 byte",
// "2 bytes", "0 bytes".
std::string CountText(std::int64_t count, const std::string& noun);

// An address of a chip of deviceSize bytes, zero-padded to the digits its
// highest address takes (four at least) and with the h suffix: "0010h" on a
// 27C256, "01234h" on a 27C010.
std::string DeviceAddressText(std::uint32_t address, std::int32_t deviceSize);

// A voltage given in millivolts as the datasheets write it: "12.5 V",
// "21 V", "12.75 V".
std::string VoltsText(std::uint32_t millivolts);

}  // namespace voltrix
