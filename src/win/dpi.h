#pragma once

#include "win/windows_api.h"

namespace voltrix::win {

// The dots per inch of the monitor a window is on (96 where the system
// cannot say per monitor), and a length of 96-dpi pixels scaled to it.
int DpiOf(HWND window);
inline int Scale(int pixels96, int dpi) {
    return MulDiv(pixels96, dpi, 96);
}
// Asks for per-monitor awareness where the manifest could not (older
// systems read only its first form).
void BecomeDpiAware();

// The message font of the system, and a fixed-pitch font for the hex view
// and the lists of bytes, both at the given dpi. The caller deletes them.
HFONT MakeUiFont(int dpi, bool bold = false);
HFONT MakeFixedFont(int dpi);
// The measures of a font on the screen.
TEXTMETRICW MetricsOf(HFONT font);

}  // namespace voltrix::win
