#pragma once

#include "win/windows_api.h"

#include <functional>
#include <memory>

#include "win/control_binder.h"

namespace voltrix {
struct Display1Form;
}

namespace voltrix::win {

// The separate hex window `frmDisplay1`: a page of the buffer in a
// fixed-pitch text box with its scroll bar and the form's five buttons.
// It shows while the model's form is loaded and visible; closing it
// unloads the form.
class DisplayWindow {
  public:
    using Forwarder = std::function<void(const std::function<void()>&)>;

    DisplayWindow(HWND owner, Display1Form& form, Forwarder forward);
    ~DisplayWindow();
    DisplayWindow(const DisplayWindow&) = delete;
    DisplayWindow& operator=(const DisplayWindow&) = delete;

    void Refresh();
    HWND Window() const { return window_; }

    static constexpr const wchar_t* kClass = L"VoltrixDisplayWindow";
    // The text box, the scroll bar and the first button; the other
    // buttons follow the first.
    static constexpr int kTextId = 601;
    static constexpr int kScrollId = 602;
    static constexpr int kFirstButtonId = 610;

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    Display1Form& form_;
    Forwarder forward_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HFONT fixedFont_ = nullptr;
    std::unique_ptr<ControlBinder> binder_;
    std::string shownTitle_ = "\x01";
};

}  // namespace voltrix::win
