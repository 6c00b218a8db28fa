/*
 * Builds a modal window from a list of prompts and texts, runs it until the operator answers, and
 * reports whether the answer was OK. Run owns the whole course: it creates the window, ties a
 * state on its own stack to it, adds the controls and enters the modal loop. The window procedure
 * only records the outcome in that state. The caller's texts are overwritten on OK alone, so
 * Cancel and closing leave them as they were.
 */
#include "win/field_dialog.h"

#include "base/os/os_wide_windows.h"
#include "win/control_binder.h"
#include "win/dpi.h"
#include "win/modal_loop.h"

namespace voltrix::win {

namespace {

// Shared by Run and the window procedure. `edits` runs parallel to `fields`, entry for entry;
// `done` ends the question and `accepted` becomes the result.
struct DialogState {
    std::vector<FieldDialog::Field>* fields;
    std::vector<HWND> edits;
    HFONT font = nullptr;
    bool done = false;
    bool accepted = false;
};

LRESULT CALLBACK FieldDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_COMMAND:
            // Messages sent while the window is being created arrive before Run has set the state.
            if (!state)
                break;
            if (LOWORD(wParam) == IDOK) {
                for (std::size_t i = 0; i < state->edits.size(); ++i)
                    (*state->fields)[i].text = TextOf(state->edits[i]);
                state->accepted = true;
                state->done = true;
                return 0;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                state->done = true;
                return 0;
            }
            break;
        case WM_CLOSE:
            if (state)
                state->done = true;
            // Closing counts as Cancel. The default handling is skipped, as it would destroy the
            // window while the loop still runs.
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool FieldDialog::Run(HWND owner, const std::string& title, std::vector<Field>& fields) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(kClass, FieldDialogProc);
    const int dpi = DpiOf(owner);
    auto s = [dpi](int v) { return Scale(v, dpi); };
    const int rowHeight = 48;
    const int clientWidth = 340;
    // Two fields give 16 + 96 + 40 = 152. The buttons then start at 118 and end at 144, below the
    // last edit, which ends at 102.
    const int clientHeight = 16 + rowHeight * static_cast<int>(fields.size()) + 40;
    RECT frame{0, 0, s(clientWidth), s(clientHeight)};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, kClass, os::Widen(title).c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, owner, nullptr, instance, nullptr);
    if (!window)
        return false;
    DialogState state{&fields, {}, MakeUiFont(dpi)};
    // The window points into this stack frame, so the state has to last as long as the procedure
    // may use it.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    auto child = [&](const wchar_t* cls, const std::string& text, DWORD childStyle, int id, int x,
                     int y, int w, int h, DWORD exStyle = 0) {
        HWND c =
            CreateWindowExW(exStyle, cls, os::Widen(text).c_str(),
                            WS_CHILD | WS_VISIBLE | childStyle, s(x), s(y), s(w), s(h), window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
        return c;
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int y = 12 + rowHeight * static_cast<int>(i);
        // The prompt needs no identifier of its own, and SS_NOPREFIX shows an ampersand in it as
        // typed.
        child(L"STATIC", fields[i].prompt, SS_LEFT | SS_NOPREFIX, -1, 12, y, 316, 18);
        state.edits.push_back(child(L"EDIT", fields[i].text, WS_TABSTOP | ES_AUTOHSCROLL,
                                    kFirstFieldId + static_cast<int>(i), 12, y + 20, 316, 22,
                                    WS_EX_CLIENTEDGE));
    }
    const int buttonsY = clientHeight - 34;
    child(L"BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 160, buttonsY, 80, 26);
    child(L"BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, 248, buttonsY, 80, 26);
    CentreOver(window, owner);
    ShowWindow(window, SW_SHOW);
    if (!state.edits.empty()) {
        SetFocus(state.edits.front());
        // Selects the whole first text, so that typing replaces it.
        SendMessageW(state.edits.front(), EM_SETSEL, 0, -1);
    }
    RunModalLoop(window, owner, state.done);
    // Only after the loop, since the controls draw with this font while it runs.
    DeleteObject(state.font);
    return state.accepted;
}

}  // namespace voltrix::win
