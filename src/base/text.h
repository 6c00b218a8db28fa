#pragma once

#include <string>
#include <string_view>

namespace voltrix {

// The plain-text helpers of the whole program; numbers are in
// base/number_text.h.

// What a trim takes off the ends. Device names and captions are padded
// with spaces to their column width; the small text files the program
// keeps may also carry tabs and line ends.
inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";
inline constexpr std::string_view kWhiteSpace = " \t\r\n";

// The text without the leading and trailing characters found in blanks.
std::string Trim(std::string_view text, std::string_view blanks = kSpaces);

// Whether a and b hold the same letters, upper and lower case alike.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The text with its ASCII letters in upper (lower) case; other bytes,
// those of UTF-8 sequences among them, stay as they are.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

}  // namespace voltrix
