#pragma once

#include "app/fill_question.h"

class QWidget;

namespace voltrix::gui {

// The Fill dialog, filled in with the proposal; false when cancelled.
bool RunFillDialog(QWidget* owner, FillAnswer& answer);

}  // namespace voltrix::gui
