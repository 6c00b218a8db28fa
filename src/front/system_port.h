#pragma once

#include <string>

#include "front/board_choice.h"
#include "front/board_option.h"

namespace voltrix {

// Opens a real port backend of this system for a board choice that is not
// virtual (auto, none, direct, ppdev, inpout) into session. A choice this
// system cannot serve returns false with error set; a backend that cannot
// reach the ports still opens, and says why through AccessProblem().
bool OpenSystemPort(const BoardOption& parsed, BoardSession& session, std::string& error);

}  // namespace voltrix
