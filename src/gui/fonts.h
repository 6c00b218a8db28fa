#pragma once

#include <QFont>
#include <QString>

namespace voltrix::gui {

// The named font when it is installed, else the system's fixed-pitch font:
// the hex page must line up in columns whatever the machine has.
QFont FixedPitchFont(const QString& family);

}  // namespace voltrix::gui
