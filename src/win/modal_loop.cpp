/*
 * Runs a nested message loop for a modal window and gives the window helpers that go with it:
 * registering a class and centring over an owner. The loop ends when the caller's done flag is
 * set, the window is gone, or a quit or an error arrives; it then restores the owner and destroys
 * the window if it still exists.
 */
#include "win/modal_loop.h"

namespace voltrix::win {

void RunModalLoop(HWND window, HWND owner, const bool& done) {
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    MSG msg;
    // done is a reference that a message handler can set during dispatch. GetMessageW blocks, so a
    // change made outside message handling is noticed only after the next message.
    while (!done && IsWindow(window)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // A quit asked for meanwhile is the main loop's to act on.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Before the window is destroyed: with its owner still disabled, Windows could activate
    // another program's window. An owner that came in disabled stays so.
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    if (IsWindow(window))
        DestroyWindow(window);
    if (owner)
        SetActiveWindow(owner);
}

void RegisterWindowClass(const wchar_t* name, WNDPROC proc, UINT style, LPCWSTR cursor,
                         bool faceBackground) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    if (GetClassInfoExW(instance, name, &known))
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, cursor);
    wc.hbrBackground = faceBackground ? reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1) : nullptr;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

void CentreOver(HWND window, HWND owner) {
    RECT area{};
    if (owner)
        GetWindowRect(owner, &area);
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT own{};
    GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // For an owner from 100 to 900 and a window 300 wide, left is 100 + (800 - 300) / 2 = 350.
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace voltrix::win
