#pragma once

#include <string>
#include <vector>

namespace voltrix::os {

// The command-line words as UTF-8. On Windows argv holds ANSI text, so the
// words are taken again from the wide command line.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard input and output carry raw bytes: images go through them as
// files do (no CR LF translation on Windows).
void UseBinaryStandardStreams();

bool StandardInputIsTerminal();
bool StandardErrorIsTerminal();

}  // namespace voltrix::os
