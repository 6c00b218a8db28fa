#include "buffers/buffer_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voltrix {
namespace {

TEST(BufferSearchTest, AddressTextIsHexWithOptionalMarks) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> address;
    };
    const Case cases[] = {
        {"F0000", 0xF0000},
        {"f0000h", 0xF0000},
        {"0xF0000", 0xF0000},
        {"  1fff  ", 0x1FFF},
        {"0", 0},
        {"7FFFFFFF", 0x7FFFFFFF},
        {"80000000", std::nullopt},  // past the signed 32-bit address
        {"", std::nullopt},
        {"h", std::nullopt},
        {"0x", std::nullopt},
        {"12G4", std::nullopt},
        {"-1", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseAddressText(c.text), c.address) << '"' << c.text << '"';
}

TEST(BufferSearchTest, PatternIsBytesWhenItReadsAsHexPairs) {
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        const char* text;
        Bytes bytes;
        bool asText;
    };
    const Case cases[] = {
        {"CA FE 00", {0xCA, 0xFE, 0x00}, false},
        {"cafe00", {0xCA, 0xFE, 0x00}, false},
        {" 7e ", {0x7E}, false},
        // An odd digit count, or a blank inside a byte, is text.
        {"CAF", {'C', 'A', 'F'}, true},
        {"C AFE", {'C', ' ', 'A', 'F', 'E'}, true},
        {"HELLO", {'H', 'E', 'L', 'L', 'O'}, true},
        // Quotes make hex-looking text text, blanks included.
        {"\"CAFE\"", {'C', 'A', 'F', 'E'}, true},
        {"\" a \"", {' ', 'a', ' '}, true},
        {"", {}, true},
    };
    for (const Case& c : cases) {
        const SearchPattern p = ParseSearchPattern(c.text);
        EXPECT_EQ(p.bytes, c.bytes) << '"' << c.text << '"';
        EXPECT_EQ(p.asText, c.asText) << '"' << c.text << '"';
    }
}

TEST(BufferSearchTest, FindNextGoesOnFromAndRoundsTheEnd) {
    //                              0     1     2     3     4     5     6     7
    const std::vector<std::uint8_t> data{0xAA, 0x01, 0x02, 0xAA, 0x01, 0x02, 0x03, 0xAA};
    using P = std::vector<std::uint8_t>;
    struct Case {
        const char* name;
        P pattern;
        std::size_t from;
        std::optional<std::size_t> at;
    };
    const Case cases[] = {
        {"first from the start", {0x01, 0x02}, 0, 1},
        {"next after a match", {0x01, 0x02}, 2, 4},
        {"rounds to the start", {0x01, 0x02}, 5, 1},
        {"a match straddling from", {0x02, 0x03}, 6, 5},
        {"at the very end", {0xAA}, 4, 7},
        {"from past the end starts over", {0xAA}, 99, 0},
        {"none", {0x04}, 0, std::nullopt},
        {"longer than the data", P(9, 0xAA), 0, std::nullopt},
        {"empty pattern", {}, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNext(data.data(), data.size(), c.pattern, c.from), c.at) << c.name;
}

}  // namespace
}  // namespace voltrix
