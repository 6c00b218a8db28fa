#pragma once

#include <string>

class QWidget;

namespace voltrix::gui {

// What Tools > Range asks: the first and last address (the last included),
// as typed, or the whole device again.
struct RangeAnswer {
    std::string start;
    std::string end;
    bool wholeDevice = false;
};

// The Range dialog, filled in with the proposal; false when cancelled.
bool RunRangeDialog(QWidget* owner, RangeAnswer& answer);

}  // namespace voltrix::gui
