#pragma once

#include "win/windows_api.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/controls.h"

namespace voltrix::win {

// Ties each Windows control to its model control and copies the model's
// properties into the control on every Refresh(). Each step keeps what it
// last applied, so a refresh with nothing new sends no message.
class ControlBinder {
  public:
    explicit ControlBinder(HWND toolTips) : toolTips_(toolTips) {}

    void Bind(HWND label, const Label& control);
    void Bind(HWND button, const CommandButton& control);
    void Bind(HWND box, const CheckBox& control);
    // buttons[i] shows options[i].
    void Bind(const std::vector<HWND>& buttons, const OptionGroup& options);
    void Bind(HWND group, const Frame& control);
    // rows gives the model's rows the list shows, in order; every row
    // without it.
    void Bind(HWND combo, const ComboBox& control, std::function<std::vector<int>()> rows = {});
    void Bind(HWND edit, const TextBox& control);
    void Bind(HWND trackbarOrScrollBar, const ValueControl& control, bool scrollBar);
    void Bind(HWND bar, const ProgressBar& control);
    // The model's text goes in the bar's first part.
    void Bind(HWND bar, const StatusBar& control);
    // The tool tip of a control (of the model's or the window's own).
    void SetToolTip(HWND window, const std::string& text);
    // Any other refresh step.
    void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }

    // While an operation runs every control that would start or change
    // something is greyed; the next Refresh() applies it.
    void SetBusy(bool busy) { busy_ = busy; }
    bool Busy() const { return busy_; }
    // True while the binder itself changes a control, so the control's
    // notification is not taken for the operator's.
    bool Applying() const { return applying_ > 0; }

    void Refresh();

    // The colours a control's model asks for, for WM_CTLCOLOR*; null when
    // the control is not bound or keeps the system's colours.
    const Control* ModelOf(HWND control) const;

  private:
    void BindCommon(HWND window, const Control& control, bool locksWhileBusy = true);

    HWND toolTips_;
    std::vector<std::function<void()>> steps_;
    std::map<HWND, const Control*> models_;
    bool busy_ = false;
    int applying_ = 0;
};

// The text of a window (a field, a label), in UTF-8.
std::string TextOf(HWND window);

// Where a scroll bar's event (SB_LINEUP, SB_THUMBPOSITION, ...) takes its
// model's value, within its range; none for an event that moves nothing.
std::optional<int> ScrolledValue(HWND bar, int code, const ValueControl& model);

// A model colour as a COLORREF: system colours through GetSysColor.
COLORREF ToColorRef(Color c);
bool IsSystemColor(Color c);

}  // namespace voltrix::win
