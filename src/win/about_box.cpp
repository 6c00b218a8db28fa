/*
 * Builds a modal window from the form's captions and turns its button commands into clicks on the
 * form's own buttons. Run creates the window, attaches an AboutState, adds the child controls and
 * enters the modal loop; AboutProc then reaches the form through that state. The form's Visible
 * decides when to stop: AboutProc turns it into done, which the loop is given.
 */
#include "win/about_box.h"

#include <string>

#include "app/main_form.h"
#include "base/os/os_wide_windows.h"
#include "win/dpi.h"
#include "win/modal_loop.h"

namespace voltrix::win {

namespace {

// Lives on Run's stack; the window holds only a pointer to it, so it must outlast the modal loop.
struct AboutState {
    AboutForm& form;
    const AboutBox::Forwarder& forward;
    bool done = false;
};

LRESULT CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null for messages sent during creation, since Run stores the pointer only afterwards; those
    // go to DefWindowProcW.
    auto* state = reinterpret_cast<AboutState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (state && message == WM_COMMAND) {
        CommandButton* button = nullptr;
        // IDCANCEL, which dialog keyboard handling sends for Escape, clicks OK too.
        if (LOWORD(wParam) == AboutBox::kOkId || LOWORD(wParam) == IDCANCEL)
            button = &state->form.cmdOK;
        else if (LOWORD(wParam) == AboutBox::kSystemInfoId)
            button = &state->form.cmdSysInfo;
        if (button) {
            // forward must have run the click by the time it returns, because Visible is read on
            // the next line.
            state->forward([button] { button->PerformClick(); });
            state->done = !state->form.Visible;
            return 0;
        }
    }
    if (state && message == WM_CLOSE) {
        state->form.Visible = false;
        state->done = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void AboutBox::Run(HWND owner, AboutForm& form, const Forwarder& forward) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(kClass, AboutProc);
    const int dpi = DpiOf(owner);
    auto s = [dpi](int v) { return Scale(v, dpi); };
    RECT frame{0, 0, s(520), s(300)};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Grows the 520 by 300 client area by caption and border; left and top turn negative, hence
    // the subtractions below.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, kClass, os::Widen(form.Caption).c_str(),
                                  style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, owner, nullptr, instance, nullptr);
    // Without a window the form is marked hidden, so the model does not count it as still open.
    if (!window) {
        form.Visible = false;
        return;
    }
    AboutState state{form, forward};
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    HFONT font = MakeUiFont(dpi);
    HFONT bold = MakeUiFont(dpi, true);
    auto child = [&](const wchar_t* cls, const std::string& text, DWORD childStyle, int id, int x,
                     int y, int w, int h, HFONT f) {
        HWND c = CreateWindowExW(
            0, cls, os::Widen(text).c_str(), WS_CHILD | WS_VISIBLE | childStyle, s(x), s(y), s(w),
            s(h), window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
        return c;
    };
    // SS_NOPREFIX keeps an ampersand in a caption from becoming an underline.
    const DWORD text = SS_LEFT | SS_NOPREFIX;
    child(L"STATIC", form.lblTitle.Caption, text, 501, 16, 12, 488, 24, bold);
    child(L"STATIC", form.lblVersion.Caption, text, 502, 16, 40, 488, 20, font);
    child(L"STATIC", form.lblDescription.Caption, text, 503, 16, 68, 488, 60, font);
    child(L"STATIC", form.lblNotice.Caption, text, 504, 16, 132, 488, 40, font);
    child(L"STATIC", form.lblDisclaimer.Caption, text, 505, 16, 184, 360, 100, font);
    child(L"BUTTON", form.cmdOK.Caption, WS_TABSTOP | BS_DEFPUSHBUTTON, kOkId, 392, 200, 112, 28,
          font);
    child(L"BUTTON", form.cmdSysInfo.Caption, WS_TABSTOP | BS_PUSHBUTTON, kSystemInfoId, 392, 236,
          112, 28, font);
    CentreOver(window, owner);
    RunModalLoop(window, owner, state.done);
    // The children draw with these fonts, so they are deleted only after the loop.
    DeleteObject(font);
    DeleteObject(bold);
}

}  // namespace voltrix::win
