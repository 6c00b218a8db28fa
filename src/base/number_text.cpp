#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace voltrix {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Rounds half to even without depending on the floating-point environment.
double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1;
    if (fraction < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

template <typename Int>
std::optional<Int> RoundTo(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = RoundHalfEven(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

}  // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::uint64_t HexTextValue(std::string_view text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (char c : text) {
        if (IsBlank(c))
            continue;
        const int digit = HexDigitValue(c);
        if (digit < 0)
            break;
        value = value > (kMax >> 4) ? kMax : (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

double DecimalTextValue(std::string_view text) {
    // Collect the number's characters without blanks into a bounded buffer.
    // Significant digits beyond the buffer cannot change a value that has to
    // fit 32 bits; the count of integer digits still sets the magnitude, so
    // it is kept through the exponent.
    constexpr std::size_t kKeep = 64;
    char buffer[kKeep + 32];
    // A leading 0 keeps forms like ".5" and "5." parseable.
    buffer[0] = '0';
    std::size_t used = 1;
    std::int64_t droppedIntegerDigits = 0;
    bool negative = false;
    bool sawSign = false, sawDigit = false, sawPoint = false;
    bool inExponent = false, exponentNegative = false, exponentSign = false;
    std::int64_t exponent = 0;
    for (char c : text) {
        if (IsBlank(c))
            continue;
        if (inExponent) {
            if ((c == '+' || c == '-') && !exponentSign && exponent == 0) {
                exponentSign = true;
                exponentNegative = c == '-';
                continue;
            }
            if (!IsDigit(c))
                break;
            exponentSign = true;
            if (exponent < 100000000)
                exponent = exponent * 10 + (c - '0');
            continue;
        }
        if ((c == '+' || c == '-') && !sawSign && !sawDigit && !sawPoint) {
            sawSign = true;
            negative = c == '-';
            continue;
        }
        if (IsDigit(c)) {
            // Leading zeros of the integer part carry nothing; skipping them
            // keeps the buffer for the digits that do.
            const bool leadingZero = c == '0' && !sawPoint && used == 1;
            sawDigit = true;
            if (leadingZero)
                continue;
            if (used <= kKeep) {
                buffer[used++] = c;
            } else if (!sawPoint) {
                ++droppedIntegerDigits;
            }
            continue;
        }
        if (c == '.' && !sawPoint) {
            sawPoint = true;
            if (used <= kKeep)
                buffer[used++] = '.';
            continue;
        }
        if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && sawDigit) {
            inExponent = true;
            continue;
        }
        break;
    }
    if (!sawDigit)
        return 0.0;
    std::int64_t totalExponent = (exponentNegative ? -exponent : exponent) + droppedIntegerDigits;
    if (totalExponent > 100000)
        totalExponent = 100000;
    if (totalExponent < -100000)
        totalExponent = -100000;
    buffer[used++] = 'e';
    const auto written = std::to_chars(buffer + used, buffer + sizeof buffer, totalExponent);
    used = static_cast<std::size_t>(written.ptr - buffer);
    double value = 0.0;
    const auto parsed = std::from_chars(buffer, buffer + used, value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // from_chars leaves value alone on a range error: tell overflow from
        // underflow by the exponent's sign.
        value = totalExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::optional<LeadingNumber> ReadLeadingNumber(std::string_view text, int radix) {
    std::size_t at = 0;
    // The mark counts only when a digit follows it: "0xg" is the number 0.
    if (radix == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        HexDigitValue(text[2]) >= 0)
        at = 2;
    const auto base = static_cast<std::uint64_t>(radix);
    std::uint64_t value = 0;
    const std::size_t first = at;
    for (; at < text.size(); ++at) {
        const int digit = HexDigitValue(text[at]);
        if (digit < 0 || digit >= radix)
            break;
        const auto d = static_cast<std::uint64_t>(digit);
        if (value > (std::numeric_limits<std::uint64_t>::max() - d) / base)
            return std::nullopt;
        value = value * base + d;
    }
    if (at == first)
        return std::nullopt;
    return LeadingNumber{value, at};
}

bool ParseNumber(std::string_view text, std::uint64_t& value) {
    int radix = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        radix = 16;
    } else if (text.size() > 1 && (text.back() == 'h' || text.back() == 'H')) {
        text.remove_suffix(1);
        radix = 16;
    } else if (text.size() > 1 && text[0] == '0') {
        // C would read 010 as octal 8, a person means 10: neither is taken.
        return false;
    }
    const auto number = ReadLeadingNumber(text, radix);
    if (!number || number->length != text.size())
        return false;
    value = number->value;
    return true;
}

bool ParseNumber(std::string_view text, std::uint32_t& value) {
    std::uint64_t wide = 0;
    if (!ParseNumber(text, wide) || wide > std::numeric_limits<std::uint32_t>::max())
        return false;
    value = static_cast<std::uint32_t>(wide);
    return true;
}

std::optional<std::int16_t> RoundToInt16(double value) {
    return RoundTo<std::int16_t>(value);
}
std::optional<std::int32_t> RoundToInt32(double value) {
    return RoundTo<std::int32_t>(value);
}

std::optional<std::int16_t> HexTextToInt16(std::string_view text) {
    const std::uint64_t value = HexTextValue(text);
    if (value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

std::string HexText(std::uint32_t value) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    std::string text(digits, end);
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string HexText(std::uint32_t value, std::size_t width) {
    std::string text = HexText(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::string HexTextH(std::uint32_t value) {
    return HexText(value) + "h";
}

std::string CountText(std::int64_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string DeviceAddressText(std::uint32_t address, std::int32_t deviceSize) {
    int digits = 4;
    for (std::uint32_t top = deviceSize > 0 ? static_cast<std::uint32_t>(deviceSize - 1) : 0;
         top >> (4 * digits) != 0;)
        ++digits;
    char text[16];
    std::snprintf(text, sizeof text, "%0*Xh", digits, static_cast<unsigned>(address));
    return text;
}

std::string VoltsText(std::uint32_t millivolts) {
    std::string text = std::to_string(millivolts / 1000);
    std::uint32_t fraction = millivolts % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text + " V";
}

}  // namespace voltrix
