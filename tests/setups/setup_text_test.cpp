#include "setups/setup_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace voltrix {
namespace {

TEST(SetupTextTest, DecimalValues) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"7", 7},
        {" 1 2 ", 12},
        {"-1", -1},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"0.51", 1},
        {"abc", 0},
        {"", 0},
        {"7abc", 7},
        {"1e3", 1000},
        {"12h", 12},
        {"1e20", std::nullopt},
        {"-3000000000", std::nullopt},
        {"2147483647", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetupDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(SetupTextTest, BooleanValues) {
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    const Case cases[] = {
        {"True", true},      {"False", false},     {"TRUE", true},
        {"fAlSe", false},    {" True ", true},     {"0", false},
        {"1", true},         {"-1", true},         {"0.0", false},
        {" 2 ", true},       {"1e2", true},        {"maybe", std::nullopt},
        {"", std::nullopt},  {"1x", std::nullopt}, {"Truex", std::nullopt},
        {"-", std::nullopt}, {"1e", std::nullopt}, {".", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetupBoolean(c.text), c.value) << '"' << c.text << '"';
}

TEST(SetupTextTest, LinesEndAtCrLfCrOrLf) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(SplitSetupLines("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(SplitSetupLines("a\nb\rc"), (V{"a", "b", "c"}));
    EXPECT_EQ(SplitSetupLines("a\r\n\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitSetupLines("\n\r"), (V{"", ""}));
    EXPECT_EQ(SplitSetupLines(""), V{});
}

TEST(SetupTextTest, KeysMatchExactlyAndTheNameIsNeverRestored) {
    EXPECT_EQ(MatchSetupKey("SetupName = x"), -1);
    EXPECT_EQ(MatchSetupKey("sFILE = /a/b"), 1);
    EXPECT_EQ(MatchSetupKey("SFILE = /a/b"), -1);
    EXPECT_EQ(MatchSetupKey("Voltage_button(2).value = True"), 5);
    EXPECT_EQ(MatchSetupKey("Voltage_button(2).Value = True"), -1);
    EXPECT_EQ(MatchSetupKey("CheckBlankPriorProgramming.Value = 1"), 7);
    EXPECT_EQ(std::string(kSetupKeys[7].text).size(), 35u);
    EXPECT_EQ(MatchSetupKey("CheckData.Value = 1"), 18);
}

TEST(SetupTextTest, CaptionIsTheTextFromPositionThirteen) {
    EXPECT_EQ(SetupCaption("SetupName = My setup"), "My setup");
    EXPECT_EQ(SetupCaption("SetupName = "), "");
    EXPECT_EQ(SetupCaption("Short"), "");
    EXPECT_EQ(SetupCaption("0123456789ABxyz"), "xyz");
}

}  // namespace
}  // namespace voltrix
