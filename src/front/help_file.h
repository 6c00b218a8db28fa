#pragma once

#include <string>

namespace voltrix {

// The help file that stands in for a given help file name: the same stem
// with an .html extension, beside the given name when it has a folder, else
// in the program's folder; "" when there is none.
std::string FindHelpFile(const std::string& programDirectory, const std::string& helpFile);

// What the window says when there is no such file.
std::string HelpFileMissingText(const std::string& programDirectory, const std::string& helpFile);

}  // namespace voltrix
