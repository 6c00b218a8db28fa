#pragma once

#include <string>
#include <string_view>

namespace voltrix {

// The text without its leading and trailing spaces. Device names and
// captions are padded with spaces to their column width; lines built from
// them take the name alone.
std::string TrimSpaces(std::string_view text);

}  // namespace voltrix
