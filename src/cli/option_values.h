#pragma once

#include <cstdint>
#include <string>

#include "app/command_results.h"
#include "buffers/load_file_formats.h"

namespace voltrix::cli {

// Strict readings of option and argument values, numbers all by the
// program's one number reader (ParseNumber: decimal, or hex as 0x10 or 10h;
// no blanks, signs or leading zeros): the whole text must be the value, and
// an empty text is never one. Each returns "" when text is valid (value
// set), else the one-line reason.

// A number in min..max.
std::string ParseWhole(const std::string& text, int min, int max, int& value);
// 5, 12, 12.5, 21 or 25 volts: the index of the voltage option button.
std::string ParseVoltage(const std::string& text, int& index);
// both, hi or low: the index of the byte-lane option button.
std::string ParseLane(const std::string& text, int& index);
// bin, ihex or srec: the code-file format chosen.
std::string ParseFormat(const std::string& text, ChosenFormat& format);
// An address of 32 bits: decimal (32768), C hex (0x8000) or the program's
// own hex (8000h).
std::string ParseAddress(const std::string& text, std::uint32_t& value);
// An address range: START:END (the end included) or START+LENGTH, each
// number as ParseAddress reads it. Whether it fits the device is the
// command's to check.
std::string ParseRangeText(const std::string& text, RangeRequest& range);

}  // namespace voltrix::cli
