#pragma once

#include <QWidget>

#include <functional>

#include "gui/control_binder.h"

namespace voltrix {
struct Display1Form;
}

namespace voltrix::gui {

// The separate hex window `frmDisplay1`: a plain window whose controls
// show the model and do nothing of their own.
class DisplayWindow : public QWidget {
  public:
    using Forwarder = std::function<void(const std::function<void()>&)>;
    DisplayWindow(Display1Form& form, Forwarder forward);

    // Shows the model, and shows or hides the window as the model says.
    void RefreshFromModel();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Display1Form& form_;
    Forwarder forward_;
    ControlBinder binder_;
};

}  // namespace voltrix::gui
