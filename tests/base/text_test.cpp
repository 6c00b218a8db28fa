#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/number_text.h"

namespace voltrix {
namespace {

TEST(TextTest, TrimTakesOnlyTheGivenBlanksOffBothEnds) {
    struct Case {
        const char* text;
        std::string_view blanks;
        const char* trimmed;
    };
    const Case cases[] = {
        {"27C256      ", kSpaces, "27C256"},
        {"  Eprom 2764  ", kSpaces, "Eprom 2764"},
        {"a  b", kSpaces, "a  b"},
        {"      ", kSpaces, ""},
        {"", kSpaces, ""},
        {"\t27C256 ", kSpaces, "\t27C256"},
        {"\t 0x378\t", kSpacesAndTabs, "0x378"},
        {"True\r\n", kSpacesAndTabs, "True\r\n"},
        {" \tTrue\r\n", kWhiteSpace, "True"},
        {"\r\n\t ", kWhiteSpace, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
}

TEST(TextTest, EqualsIgnoringCaseComparesLettersOfEitherCase) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"27C256", "27c256", true}, {"VXSetup1.INI", "vxsetup1.ini", true},
        {"True", "TRUE", true},     {"", "", true},
        {"True", "Tru", false},     {"27C256", "27C257", false},
        {"a b", "A_B", false},      {"[", "{", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

TEST(TextTest, LeadingNumberReadsDigitsOfItsRadixOnly) {
    struct Case {
        const char* text;
        int radix;
        bool found;
        std::uint64_t value;
        std::size_t length;
    };
    const Case cases[] = {
        {"888\t1912\n", 10, true, 888, 3},
        {"0x278-0x27f", 16, true, 0x278, 5},
        {"0X3BC", 16, true, 0x3BC, 5},
        {"3bc", 16, true, 0x3BC, 3},
        {"0x378", 10, true, 0, 1},
        {"0xg", 16, true, 0, 1},
        {"12ab", 10, true, 12, 2},
        {"18446744073709551615", 10, true, UINT64_MAX, 20},
        {"18446744073709551616", 10, false, 0, 0},
        {"", 10, false, 0, 0},
        {" 5", 10, false, 0, 0},
        {"-5", 10, false, 0, 0},
        {"+5", 10, false, 0, 0},
        {"x", 16, false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto number = ReadLeadingNumber(c.text, c.radix);
        ASSERT_EQ(number.has_value(), c.found) << '"' << c.text << '"';
        if (number) {
            EXPECT_EQ(number->value, c.value) << '"' << c.text << '"';
            EXPECT_EQ(number->length, c.length) << '"' << c.text << '"';
        }
    }
}

TEST(TextTest, ParseNumberTakesAWholeDecimalOrMarkedHexNumber) {
    struct Case {
        const char* text;
        bool parsed;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"21", true, 21},
        {"0", true, 0},
        {"10", true, 10},
        // A leading zero is octal to C and decimal to a person: neither.
        {"007", false, 0},
        {"010", false, 0},
        {"3F0h", true, 0x3F0},
        {"0FFH", true, 0xFF},
        {"0h", true, 0},
        {"h", false, 0},
        {"0x3Fh", false, 0},
        {" 1", false, 0},
        {"\t1", false, 0},
        {"0x1F", true, 0x1F},
        {"0XfF", true, 0xFF},
        {"4294967295", true, UINT32_MAX},
        {"0xFFFFFFFF", true, UINT32_MAX},
        {"4294967296", false, 0},
        {"0x100000000", false, 0},
        {"", false, 0},
        {"0x", false, 0},
        {"0xg", false, 0},
        {"1F", false, 0},
        {"12 ", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {"12.5", false, 0},
    };
    for (const auto& c : cases) {
        std::uint32_t value = 0;
        ASSERT_EQ(ParseNumber(c.text, value), c.parsed) << '"' << c.text << '"';
        if (c.parsed) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

// Only ASCII letters change case: a name in UTF-8 keeps its other bytes.
TEST(TextTest, CaseChangesAsciiLettersOnly) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"27c256", "27C256", "27c256"},
        {"Image.HEX", "IMAGE.HEX", "image.hex"},
        {"m\xC3\xBCller.bin", "M\xC3\xBCLLER.BIN", "m\xC3\xBCller.bin"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
        EXPECT_EQ(LowerCase(c.text), c.lower) << c.text;
    }
}

}  // namespace
}  // namespace voltrix
