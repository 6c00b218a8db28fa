#pragma once

#include <string>
#include <vector>

#include "front/board_choice.h"

namespace voltrix::gui {

// The window's command line: the board to use, as voltrix-cli takes it,
// and a code file to open once the window is up.
struct WindowOptions {
    BoardOptions board;
    std::string file;
    bool help = false;
    bool version = false;
    bool fast = false;  // the Fast sequences option ticked at start
};

// Reads --board, --chip, --socket, --trace, --fault (any number of times),
// --fast, --help, --version and at most one FILE; args are the arguments after the
// program's name. False with error set on an unknown option, a missing
// value or a second file.
bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options,
                        std::string& error);
// The --help text. Needs the application object (for the program's name).
std::string WindowHelpText();
// The arguments without the toolkit's own options (-platform offscreen,
// -style fusion, -reverse, ...), which the window's application takes for
// itself once it is created.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& args);

}  // namespace voltrix::gui
