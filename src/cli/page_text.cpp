#include "cli/page_text.h"

#include <algorithm>
#include <limits>

#include "base/number_text.h"

#include "buffers/hex_line.h"
#include "cli/option_values.h"

namespace voltrix::cli {

namespace {

constexpr std::uint32_t kPageBytes = 256;

bool HexForm(const std::string& text) {
    return (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) ||
           (text.size() > 1 && (text.back() == 'h' || text.back() == 'H'));
}

}  // namespace

bool ParsePage(const std::string& text, int& page) {
    std::uint32_t value = 0;
    if (HexForm(text) || !ParseNumber(text, value) ||
        value > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return false;
    page = static_cast<int>(value);
    return true;
}

std::string PageLines(const std::string& text) {
    std::string printed;
    printed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            printed += '\n';
            ++i;
        } else {
            printed += text[i];
        }
    }
    return printed;
}

std::string ParseRange(const std::string& where, std::uint32_t length, std::uint32_t size,
                       int lastPage, ByteRange& range) {
    range = ByteRange{};
    if (where.empty() || !HexForm(where)) {
        if (!where.empty() && (!ParsePage(where, range.page) || range.page > lastPage))
            return "PAGE must be 0.." + std::to_string(lastPage) +
                   ", or give an ADDRESS as 0x3F0 or 3F0h";
        range.address = static_cast<std::uint32_t>(range.page) * kPageBytes;
    } else {
        if (std::string why = ParseAddress(where, range.address); !why.empty())
            return why;
        range.page = static_cast<int>(range.address / kPageBytes);
    }
    range.wholePage = !HexForm(where) && length == 0;
    range.length = length ? length : kPageBytes;
    if (range.address >= size)
        return "ADDRESS " + where + " is past the last byte (" + std::to_string(size) + " bytes)";
    range.length = std::min(range.length, size - range.address);
    return {};
}

std::string RangeLines(const std::uint8_t* bytes, std::uint32_t size, const ByteRange& range) {
    static const AsciiColumnTable ascii = AsciiTableFromPrintable(kPrintableChars);
    std::string text;
    const std::uint32_t end = range.address + range.length;
    for (std::uint32_t line = range.address / kHexLineBytes * kHexLineBytes; line < end;
         line += kHexLineBytes) {
        // The buffer ends inside the last line: it shows FFh past the end.
        std::uint8_t row[kHexLineBytes];
        for (std::uint32_t i = 0; i < kHexLineBytes; ++i)
            row[i] = line + i < size ? bytes[line + i] : 0xFF;
        AppendHexLine(text, static_cast<std::int32_t>(line), row, ascii);
        text += '\n';
    }
    return text;
}

std::string HexDigits(const std::uint8_t* bytes, const ByteRange& range) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(range.length * 2);
    for (std::uint32_t i = 0; i < range.length; ++i) {
        const std::uint8_t b = bytes[range.address + i];
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

}  // namespace voltrix::cli
