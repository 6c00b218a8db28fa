#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/controls.h"

class QAbstractSlider;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QAbstractButton;
class QStatusBar;
class QWidget;

namespace voltrix::gui {

// Ties each widget to its model control and copies the model's properties
// into the widget on every Refresh(). One Bind per control kind; each keeps
// what it last applied, so a refresh with nothing new touches no widget.
class ControlBinder {
  public:
    void Bind(QLabel* widget, const Label& control);
    void Bind(QAbstractButton* widget, const CommandButton& control);
    void Bind(QCheckBox* widget, const CheckBox& control);
    void Bind(QButtonGroup* group, const OptionGroup& options);
    void Bind(QGroupBox* widget, const Frame& control);
    void Bind(QComboBox* widget, const ComboBox& control);
    // shown, when given, turns the model's text into the text the widget
    // shows (the hex view adds the rows that fit below its page).
    void Bind(QPlainTextEdit* widget, const TextBox& control,
              std::function<std::string(const std::string&)> shown = {});
    void Bind(QLineEdit* widget, const TextBox& control);
    void Bind(QAbstractSlider* widget, const ValueControl& control);
    void Bind(QProgressBar* widget, const ProgressBar& control);
    void Bind(QStatusBar* widget, const StatusBar& control);
    void Bind(QAction* action, const MenuItem& control);
    void Bind(QMenu* menu, const MenuItem& control);
    void Bind(QAction* action, const ToolbarButton& control);
    // Any other refresh step (window title, secondary windows).
    void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }

    // While an operation runs every control that would start or change
    // something shows disabled, to the eye and to assistive tools; the
    // next Refresh() applies it, and once it ends each control shows its
    // model's state again.
    void SetBusy(bool busy) { busy_ = busy; }
    bool Busy() const { return busy_; }

    void Refresh() const;

  private:
    // Enabled, visible, tool tip and colours: what every control shares.
    // A control that only shows something (a label, a text box) keeps its
    // state while busy.
    void BindCommon(QWidget* widget, const Control& control, bool locksWhileBusy = true);

    std::vector<std::function<void()>> steps_;
    bool busy_ = false;
};

}  // namespace voltrix::gui
