#pragma once

#include "win/windows_api.h"

namespace voltrix::win {

// Runs the messages of a modal window until done is set: the owner takes
// no input meanwhile, and gets the focus back after.
void RunModalLoop(HWND window, HWND owner, const bool& done);

// Registers a window class of the program once (later calls do nothing):
// the arrow cursor (or the one named) and the face colour (or none).
void RegisterWindowClass(const wchar_t* name, WNDPROC proc, UINT style = 0,
                         LPCWSTR cursor = IDC_ARROW, bool faceBackground = true);

// Places a window centred over its owner (or the screen).
void CentreOver(HWND window, HWND owner);

}  // namespace voltrix::win
