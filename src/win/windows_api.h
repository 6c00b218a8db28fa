#pragma once

// The Windows API as the window uses it: the system headers in the order
// they need, then without the two macros that would rename the program's
// own MessageBox and PlaySound (the wide calls are named in full here).
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <shellapi.h>

#undef MessageBox
#undef PlaySound
