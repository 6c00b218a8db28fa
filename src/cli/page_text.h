#pragma once

#include <cstdint>
#include <string>

namespace voltrix::cli {

// A PAGE argument: a decimal number, as the program reads numbers (no sign,
// blank or leading zero). False when it is not a page number.
bool ParsePage(const std::string& text, int& page);

// A hex page as terminal lines: each CR LF becomes a line break.
std::string PageLines(const std::string& text);

// The bytes show and hexdump print.
struct ByteRange {
    std::uint32_t address = 0;
    std::uint32_t length = 0;
    // A page given by number without --length: printed as the hex view
    // shows the page.
    bool wholePage = true;
    int page = 0;
};

// Reads where: "" (page 0), a page number in decimal, or an address as
// 0x3F0 or 3F0h; length (0: one page) from --length. size is the bytes of
// the buffer or chip, lastPage its last page. Returns "" when the range
// lies inside, else why not.
std::string ParseRange(const std::string& where, std::uint32_t length, std::uint32_t size,
                       int lastPage, ByteRange& range);

// Lines of 16 bytes as the hex view draws them, from the line holding the
// range's first byte to the one holding its last; bytes holds the buffer
// from address 0.
std::string RangeLines(const std::uint8_t* bytes, std::uint32_t size, const ByteRange& range);

// The range's bytes as hex digits ("00FF41"), for JSON.
std::string HexDigits(const std::uint8_t* bytes, const ByteRange& range);

}  // namespace voltrix::cli
