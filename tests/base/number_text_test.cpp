#include "base/number_text.h"

#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <string>

namespace voltrix {
namespace {

TEST(NumberTextTest, HexValue) {
    struct Case {
        const char* text;
        std::uint64_t value;
    };
    const Case cases[] = {
        {"378", 0x378},
        {"3bc", 0x3BC},
        {"278h", 0x278},
        {" 2 7 8 ", 0x278},
        {"", 0},
        {"xyz", 0},
        {"-378", 0},
        {"FFFF", 0xFFFF},
        {"12345", 0x12345},
        {"00000000000000000000378", 0x378},
        {"FFFFFFFFFFFFFFFFFFFFFFFF", UINT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexTextValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberTextTest, HexToInt16HoldsSixteenBitQuantities) {
    EXPECT_EQ(HexTextToInt16("378"), std::int16_t{0x378});
    // Sums keep their width; a value wider than it is never cut.
    for (const auto& [value, width, text] :
         {std::tuple{0x0u, std::size_t{4}, "0000"}, std::tuple{0xABu, std::size_t{4}, "00AB"},
          std::tuple{0x5E53AA16u, std::size_t{8}, "5E53AA16"},
          std::tuple{0x12345u, std::size_t{4}, "12345"}})
        EXPECT_EQ(HexText(value, width), text);
    EXPECT_EQ(HexTextToInt16("8000"), std::int16_t{-32768});
    EXPECT_EQ(HexTextToInt16("FFFF"), std::int16_t{-1});
    EXPECT_EQ(HexTextToInt16("10000"), std::nullopt);
    EXPECT_EQ(HexTextToInt16("0010000"), std::nullopt);
}

TEST(NumberTextTest, DecimalValue) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {" 6 ", 6},
        {"-5", -5},
        {"+5", 5},
        {"- 5", -5},
        {"5abc", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"4.5", 4.5},
        {".5", 0.5},
        {"5.", 5},
        {"1.5.3", 1.5},
        {"1e3", 1000},
        {"1E+2", 100},
        {"25D-1", 2.5},
        {"1e", 1},
        {"e5", 0},
        {"5 e 1", 50},
        {"--5", 0},
        {"1-2", 1},
        {"0000000000000000000000000000000000000000000000000000000000000000000012", 12},
        {"1e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DecimalTextValue(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(DecimalTextValue("1e999999999999")));
    EXPECT_TRUE(std::isinf(DecimalTextValue(std::string(400, '9'))));
    EXPECT_DOUBLE_EQ(DecimalTextValue("123456789012345678901234567890123456789012345678901234567890"
                                      "1234567890"),
                     1.2345678901234568e69);
}

TEST(NumberTextTest, RoundingIsHalfToEvenAndRangeChecked) {
    struct Case {
        double value;
        std::optional<std::int16_t> rounded;
    };
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {32767.0, 32767},
        {32767.5, std::nullopt},
        {-32768.0, -32768},
        {-32768.5, -32768},
        {-32769.0, std::nullopt},
        {INFINITY, std::nullopt},
        {NAN, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt16(c.value), c.rounded) << c.value;
    EXPECT_EQ(RoundToInt32(2147483647.0), 2147483647);
    EXPECT_EQ(RoundToInt32(2147483647.5), std::nullopt);
}

TEST(NumberTextTest, HexText) {
    EXPECT_EQ(HexText(0), "0");
    EXPECT_EQ(HexText(0x3BC), "3BC");
    EXPECT_EQ(HexText(0xFFFF), "FFFF");
    EXPECT_EQ(HexText(0xFFFFFFFF), "FFFFFFFF");
}

// Volts as the datasheets write them: no trailing zeros, no lone point.
TEST(NumberTextTest, VoltsText) {
    EXPECT_EQ(VoltsText(12500), "12.5 V");
    EXPECT_EQ(VoltsText(12750), "12.75 V");
    EXPECT_EQ(VoltsText(21000), "21 V");
    EXPECT_EQ(VoltsText(12005), "12.005 V");
    EXPECT_EQ(VoltsText(0), "0 V");
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

// Counts and addresses in the program's own sentences: one byte is "1 byte",
// and an address takes as many digits as the chip's highest one.
TEST(NumberTextTest, CountsAndDeviceAddresses) {
    EXPECT_EQ(CountText(0, "byte"), "0 bytes");
    EXPECT_EQ(CountText(1, "edited byte"), "1 edited byte");
    EXPECT_EQ(CountText(2, "byte"), "2 bytes");
    struct Case {
        std::uint32_t address;
        std::int32_t deviceSize;
        const char* text;
    };
    const Case cases[] = {
        {0x10, 4096, "0010h"},        {0x10, 32768, "0010h"},     {0x1234, 131072, "01234h"},
        {0xFFFFF, 1048576, "FFFFFh"}, {0x10000, 65536, "10000h"}, {0, 0, "0000h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceAddressText(c.address, c.deviceSize), c.text) << c.deviceSize;
}

}  // namespace
}  // namespace voltrix
