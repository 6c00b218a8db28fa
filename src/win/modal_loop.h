#pragma once

#include "win/windows_api.h"

namespace voltrix::win {

// Runs the messages of a modal window until done is set: the owner takes
// no input meanwhile, and gets the focus back after.
void RunModalLoop(HWND window, HWND owner, const bool& done);

// Places a window centred over its owner (or the screen).
void CentreOver(HWND window, HWND owner);

}  // namespace voltrix::win
