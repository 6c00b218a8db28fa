#include "win/dpi.h"

namespace voltrix::win {

namespace {

// Calls of newer systems than the oldest the program runs on, looked up
// where they are.
template <typename F>
F UserCall(const char* name) {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    return user ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user, name)))
                : nullptr;
}

}  // namespace

int DpiOf(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto forWindow = UserCall<GetDpiForWindowFn>("GetDpiForWindow");
    if (forWindow && window)
        if (const UINT dpi = forWindow(window); dpi > 0)
            return static_cast<int>(dpi);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

void BecomeDpiAware() {
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    using SetAwareFn = BOOL(WINAPI*)();
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 is the handle value -4.
    if (const auto setContext = UserCall<SetContextFn>("SetProcessDpiAwarenessContext"))
        if (setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))))
            return;
    if (const auto setAware = UserCall<SetAwareFn>("SetProcessDPIAware"))
        setAware();
}

HFONT MakeUiFont(int dpi, bool bold) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        font = metrics.lfMessageFont;
        // The metrics are those of the primary monitor at the system dpi.
        const int systemDpi = DpiOf(nullptr);
        font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi);
    } else {
        font.lfHeight = -MulDiv(9, dpi, 72);
        lstrcpyW(font.lfFaceName, L"Segoe UI");
    }
    if (bold)
        font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

TEXTMETRICW MetricsOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics;
}

HFONT MakeFixedFont(int dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(10, dpi, 72);
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpyW(font.lfFaceName, L"Consolas");
    HFONT made = CreateFontIndirectW(&font);
    // Without Consolas (older systems, Wine) the system's fixed font. The
    // flag set means a variable pitch.
    if (MetricsOf(made).tmPitchAndFamily & TMPF_FIXED_PITCH) {
        DeleteObject(made);
        lstrcpyW(font.lfFaceName, L"Courier New");
        made = CreateFontIndirectW(&font);
    }
    return made;
}

}  // namespace voltrix::win
