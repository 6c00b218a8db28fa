#pragma once

#include <QColor>
#include <QPalette>

#include "app/controls.h"

namespace voltrix::gui {

// A stored colour as Qt sees it: plain colours are 0x00BBGGRR, system
// colours (0x800000nn) come from the palette role that plays their part.
QColor ToQColor(Color color, const QPalette& palette);
bool IsSystemColor(Color color);

}  // namespace voltrix::gui
