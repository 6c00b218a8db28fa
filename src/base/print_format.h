#pragma once

#include <string>

namespace voltrix {

// A number as a text-file print statement writes it: a blank in the sign
// position of a non-negative number (or the minus sign), the digits, and
// one trailing blank. Whole values have no fractional part.
std::string PrintNumber(double value);

// The check sum written into the log and dump file headers: the sum of the
// 8-bit character codes of every character of text, line breaks included.
double StatCode(const std::string& text);

}  // namespace voltrix
