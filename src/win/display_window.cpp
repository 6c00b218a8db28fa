/*
 * Gives a form of the model a top-level window and keeps the two in step. The constructor creates
 * the window and its child controls and binds them to the form's controls; Refresh then carries
 * the caption, the bound controls' state and the visibility from form to window. Clicks and
 * scrolling travel the other way: Handle finds the model control meant and passes the action to
 * the forwarder, which decides how it is run. Closing is the exception, as it sets the form's
 * flags directly. The form is held by reference and must outlive the window.
 */
#include "win/display_window.h"

#include "app/main_form.h"
#include "base/os/os_wide_windows.h"
#include "win/dpi.h"
#include "win/modal_loop.h"

namespace voltrix::win {

DisplayWindow::DisplayWindow(HWND owner, Display1Form& form, Forwarder forward)
    : form_(form), forward_(std::move(forward)) {
    RegisterWindowClass(kClass, Proc);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const int dpi = DpiOf(owner);
    auto s = [dpi](int v) { return Scale(v, dpi); };
    // The size wanted is that of the client area, so the frame is added around it: at 144 dpi the
    // controls get 900 by 600 pixels.
    RECT frame{0, 0, s(600), s(400)};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    window_ = CreateWindowExW(0, kClass, os::Widen(form.Caption).c_str(), style, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                              owner, nullptr, instance, nullptr);
    // Proc sends messages to the default procedure until this pointer is set, so messages during
    // creation never reach Handle, which needs window_.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    font_ = MakeUiFont(dpi);
    fixedFont_ = MakeFixedFont(dpi);
    binder_ = std::make_unique<ControlBinder>(nullptr);
    auto child = [&](const wchar_t* cls, DWORD childStyle, int id, int x, int y, int w, int h,
                     HFONT f, DWORD exStyle = 0) {
        // For a child window the menu argument carries the control's identifier, which comes back
        // in WM_COMMAND and which GetDlgCtrlID reads.
        HWND c = CreateWindowExW(
            exStyle, cls, L"", WS_CHILD | WS_VISIBLE | childStyle, s(x), s(y), s(w), s(h), window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
        return c;
    };
    binder_->Bind(child(L"BUTTON", BS_GROUPBOX, 600, 8, 4, 584, 348, font_), form_.Frame1);
    binder_->Bind(child(L"EDIT", ES_MULTILINE | ES_READONLY | WS_HSCROLL, kTextId, 16, 24, 548, 320,
                        fixedFont_, WS_EX_CLIENTEDGE),
                  form_.BufferDisplay);
    binder_->Bind(child(L"SCROLLBAR", SBS_VERT, kScrollId, 566, 24, 18, 320, font_), form_.VScroll1,
                  true);
    // Identifier and place both follow from the index: button 2 gets 612 and starts at 8 + 2 * 118
    // = 244. Handle relies on this order to find the button again.
    for (std::size_t i = 0; i < form_.Commands.size(); ++i)
        binder_->Bind(
            child(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, kFirstButtonId + static_cast<int>(i),
                  8 + static_cast<int>(i) * 118, 360, 110, 28, font_),
            form_.Commands[i]);
}

DisplayWindow::~DisplayWindow() {
    if (window_)
        DestroyWindow(window_);
    // The fonts go after the window, because its controls use them until they are destroyed.
    DeleteObject(font_);
    DeleteObject(fixedFont_);
}

void DisplayWindow::Refresh() {
    if (!window_)
        return;
    if (shownTitle_ != form_.Caption) {
        shownTitle_ = form_.Caption;
        SetWindowTextW(window_, os::Widen(shownTitle_).c_str());
    }
    binder_->Refresh();
    const bool shown = form_.Loaded && form_.Visible;
    // Called on a change only, since SW_SHOW also activates the window and would take the focus at
    // every refresh.
    if (shown != (IsWindowVisible(window_) != FALSE))
        ShowWindow(window_, shown ? SW_SHOW : SW_HIDE);
}

LRESULT CALLBACK DisplayWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<DisplayWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam)
                : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT DisplayWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // Identifier 612 gives index 2; the group box's 600 gives -10, which the range test
            // below drops.
            const int index = LOWORD(wParam) - kFirstButtonId;
            if (HIWORD(wParam) == BN_CLICKED && index >= 0 &&
                index < static_cast<int>(form_.Commands.size())) {
                CommandButton& button = form_.Commands[static_cast<std::size_t>(index)];
                forward_([&button] { button.PerformClick(); });
            }
            return 0;
        }
        case WM_VSCROLL:
            // Without a value there is nothing to forward, and the model keeps its position.
            if (const std::optional<int> value =
                    ScrolledValue(reinterpret_cast<HWND>(lParam), LOWORD(wParam), form_.VScroll1)) {
                ScrollBar& scroll = form_.VScroll1;
                const int to = *value;
                forward_([&scroll, to] { scroll.SetValue(to); });
            }
            return 0;
        // A read-only edit control asks for its colours with this message, as static controls do,
        // so the identifier picks out the page.
        case WM_CTLCOLORSTATIC:
            // The read-only page keeps the window colour.
            if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kTextId) {
                SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
            break;
        case WM_CLOSE:
            // The operator closing the window unloads the form.
            form_.Visible = false;
            form_.Loaded = false;
            // The message stops here because the default handling would destroy the window.
            // Hidden, it can be shown again by Refresh once the form is loaded and visible.
            ShowWindow(window_, SW_HIDE);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace voltrix::win
