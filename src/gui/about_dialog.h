#pragma once

#include <QDialog>

#include <functional>

#include "gui/control_binder.h"

namespace voltrix {
struct AboutForm;
}

namespace voltrix::gui {

// The modal About window `frmAbout`, shown while the model says it is
// visible. Its buttons are forwarded to the model like every other event.
class AboutDialog : public QDialog {
  public:
    using Forwarder = std::function<void(const std::function<void()>&)>;
    AboutDialog(AboutForm& form, Forwarder forward, QWidget* parent);

    // Shows the model; closes the dialog once the model hid the form.
    void RefreshFromModel();

  protected:
    void reject() override;

  private:
    AboutForm& form_;
    Forwarder forward_;
    ControlBinder binder_;
};

}  // namespace voltrix::gui
