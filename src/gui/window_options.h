#pragma once

#include <string>
#include <vector>

#include "front/board_choice.h"

namespace voltrix::gui {

// The window's command line: the board to use, as voltrix-cli takes it.
struct WindowOptions {
    BoardOptions board;
    bool help = false;
};

// Reads --board, --chip, --socket, --trace and --fault (any number of
// times). False with error set on an unknown option or a missing value.
bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options,
                        std::string& error);
const char* WindowUsage();

}  // namespace voltrix::gui
