#pragma once

#include <string>

class QWidget;

namespace voltrix::gui {

// What Edit > Fill asks: the first and last address and the byte value,
// as hex text the way the view shows them.
struct FillAnswer {
    std::string start;
    std::string end;
    std::string value = "FF";
};

// The Fill dialog, filled in with the proposal; false when cancelled.
bool RunFillDialog(QWidget* owner, FillAnswer& answer);

}  // namespace voltrix::gui
