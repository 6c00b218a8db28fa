#pragma once

#include <string>

namespace voltrix::cli {

// A PAGE argument: decimal digits only. False when it is not a page number.
bool ParsePage(const std::string& text, int& page);

// A hex page as terminal lines: each CR LF becomes a line break.
std::string PageLines(const std::string& text);

}  // namespace voltrix::cli
