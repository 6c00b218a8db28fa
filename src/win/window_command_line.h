#pragma once

#include <string>
#include <vector>

#include "front/board_choice.h"

namespace voltrix::win {

// The window's command line, as the Linux window takes it: the board to
// use, as voltrix-cli takes it, and a code file to open once the window is
// up.
struct WindowCommandLine {
    BoardOptions board;
    std::string file;
    bool help = false;
    bool version = false;
    bool fast = false;  // the Fast sequences option ticked at start
};

// Reads --board, --chip, --socket, --trace, --fault (any number of times),
// each as "--name value" or "--name=value", --fast, --help (-h, /?),
// --version (-V) and at most one FILE. False with error set on an unknown option, a
// missing value or a second file.
bool ParseWindowCommandLine(const std::vector<std::string>& args, WindowCommandLine& options,
                            std::string& error);
std::string WindowCommandLineHelp();

}  // namespace voltrix::win
