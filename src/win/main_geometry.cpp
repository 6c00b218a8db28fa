// The main window's place and size, kept in the model in twips.
#include <algorithm>
#include <cmath>

#include "app/program.h"
#include "win/dpi.h"
#include "win/main_frame.h"

namespace voltrix::win {

void MainFrame::ApplyModelGeometry() {
    const MainForm& f = program_.form;
    const double twipsPerPixel = 1440.0 / dpi_;
    RECT least{0, 0, Scale(1248, dpi_), Scale(720, dpi_)};
    AdjustWindowRectEx(&least, WS_OVERLAPPEDWINDOW, TRUE, 0);
    const int width = std::max(static_cast<int>(std::lround(f.Width / twipsPerPixel)),
                               static_cast<int>(least.right - least.left));
    const int height = std::max(static_cast<int>(std::lround(f.Height / twipsPerPixel)),
                                static_cast<int>(least.bottom - least.top));
    POINT at{static_cast<LONG>(std::lround(f.Left / twipsPerPixel)),
             static_cast<LONG>(std::lround(f.Top / twipsPerPixel))};
    // A stored place on a monitor that is no longer there: the primary one.
    const POINT grip{at.x + std::min(width / 2, 80), at.y + 10};
    if (!MonitorFromPoint(grip, MONITOR_DEFAULTTONULL)) {
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        at = {work.left + 40, work.top + 40};
    }
    applyingGeometry_ = true;
    SetWindowPos(window_, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    applyingGeometry_ = false;
    StoreGeometry();
}

void MainFrame::StoreGeometry() {
    if (applyingGeometry_ || closing_ || !window_)
        return;
    MainForm& f = program_.form;
    if (IsIconic(window_)) {
        f.State = WindowState::Minimized;
        return;
    }
    f.State = IsZoomed(window_) ? WindowState::Maximized : WindowState::Normal;
    if (IsZoomed(window_))
        return;
    RECT r{};
    GetWindowRect(window_, &r);
    const double twipsPerPixel = 1440.0 / dpi_;
    f.Left = static_cast<int>(std::lround(r.left * twipsPerPixel));
    f.Top = static_cast<int>(std::lround(r.top * twipsPerPixel));
    f.Width = static_cast<int>(std::lround((r.right - r.left) * twipsPerPixel));
    f.Height = static_cast<int>(std::lround((r.bottom - r.top) * twipsPerPixel));
}

}  // namespace voltrix::win
