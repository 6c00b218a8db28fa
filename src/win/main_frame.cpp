#include "win/main_frame.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/commands.h"
#include "app/program.h"
#include "app/progress_status.h"
#include "app/window_command.h"
#include "base/os/os_wide_windows.h"
#include "base/stop_request.h"
#include "buffers/buffer_search.h"
#include "front/stop_signals.h"
#include "front/window_title.h"
#include "win/about_box.h"
#include "win/control_ids.h"
#include "win/device_search.h"
#include "win/difference_list.h"
#include "win/display_window.h"
#include "win/dpi.h"
#include "win/hex_view.h"
#include "win/modal_loop.h"
#include "win/win_platform.h"

namespace voltrix::win {

MainFrame::MainFrame(Program& program, WinPlatform& platform)
    : program_(program),
      platform_(platform),
      finder_(program, [this](const std::function<void()>& e) { Forward(e); }),
      recent_(platform) {}

MainFrame::~MainFrame() {
    program_.form.RequestClose = nullptr;
    program_.formProgress.SetOnNamed({});
    platform_.SetRepaint({});
    platform_.SetPump({});
    platform_.SetOwner(nullptr);
    if (window_)
        DestroyWindow(window_);
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
    for (HFONT f : {font_, boldFont_})
        if (f)
            DeleteObject(f);
    for (const auto& [color, brush] : brushes_)
        DeleteObject(brush);
}

bool MainFrame::StartAndShow(const std::string& file, int showCommand) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(kMainWindowClass, Proc, CS_HREDRAW | CS_VREDRAW);
    window_ = CreateWindowExW(0, kMainWindowClass, L"VOLTRIX", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 1280, 800, nullptr, nullptr, instance, this);
    if (!window_)
        return false;
    dpi_ = DpiOf(window_);
    toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                                nullptr, instance, nullptr);
    SendMessageW(toolTips_, TTM_SETMAXTIPWIDTH, 0, 400);
    binder_ = std::make_unique<ControlBinder>(toolTips_);
    BuildMenus();
    BuildToolbar();
    CreateControls();
    BindMenus();
    BuildAccelerators();
    display1_ = std::make_unique<DisplayWindow>(
        window_, program_.form.frmDisplay1, [this](const std::function<void()>& e) { Forward(e); });
    ApplyDpi(dpi_);
    DragAcceptFiles(window_, TRUE);

    platform_.SetOwner(window_);
    platform_.SetRepaint([this] { RefreshFromModel(); });
    platform_.SetPump([this] { PumpWaiting(); });
    program_.formProgress.SetOnNamed([this] { platform_.ResetRefreshClock(); });
    // File > Exit asks for the close from inside its handler; the window
    // closes once that event is over.
    program_.form.RequestClose = [this] { closeRequested_ = true; };

    program_.Start();
    program_.bufferHandlers.UpdateMenus();
    recent_.Start(program_.buffers.CodeFileName);
    FillRecentFilesMenu();
    RefreshFromModel();
    ApplyModelGeometry();
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    if (!file.empty())
        OpenCodeFile(file);
    return true;
}

int MainFrame::Run() {
    MSG msg;
    while (true) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0)
            return got == 0 ? static_cast<int>(msg.wParam) : 1;
        Deliver(msg);
    }
}

void MainFrame::Deliver(MSG& msg) {
    if (window_ && accelerators_ && (msg.hwnd == window_ || IsChild(window_, msg.hwnd)) &&
        TranslateAcceleratorW(window_, accelerators_, &msg))
        return;
    if (window_ && IsDialogMessageW(window_, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void MainFrame::PumpWaiting() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The main loop ends the program once the command is over.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        Deliver(msg);
    }
}

void MainFrame::RefreshFromModel() {
    if (!binder_)
        return;
    const bool busy = Running() && !commandDone_ && !program_.formProgress.OperationName().empty();
    binder_->SetBusy(busy);
    if (Running() && progressStatus_)
        progressStatus_->Update(program_.formProgress.OperationName(), program_.regs.board,
                                program_.form, platform_.MonotonicNs());
    binder_->Refresh();
    // Stop shows while an operation runs; the gate lets its clicks through.
    const bool stopShown = IsWindowVisible(stopButton_) != FALSE;
    if (busy != stopShown)
        ShowWindow(stopButton_, busy ? SW_SHOWNA : SW_HIDE);
    const std::string& formCaption = program_.form.Caption;
    const std::string caption = formCaption.empty() ? MainWindowCaption(platform_) : formCaption;
    // The code file's name first, a star while its edits are not saved.
    const std::string title =
        MainWindowTitle(caption, program_.buffers.CodeFileName, program_.editor.Edits().Modified());
    if (title != shownTitle_) {
        shownTitle_ = title;
        SetWindowTextW(window_, os::Widen(title).c_str());
    }
    if (hexView_)
        hexView_->Refresh();
    if (differences_ && (!Running() || commandDone_))
        differences_->Refresh();
    if (display1_)
        display1_->Refresh();
}

void MainFrame::Forward(const std::function<void()>& event) {
    if (Running() || closing_)
        return;
    ++running_;
    SetPropW(window_, kCommandRunningProperty, reinterpret_cast<HANDLE>(1));
    platform_.ResetRefreshClock();
    RunWindowCommand(program_, *progressStatus_, platform_, platform_.OnVirtualBoard(),
                     commandDone_, event);
    RefreshFromModel();
    --running_;
    if (window_) {
        RemovePropW(window_, kCommandRunningProperty);
        SetPropW(window_, kCommandsDoneProperty, reinterpret_cast<HANDLE>(++commandsDone_));
    }
    NoteCodeFile();
    AfterEvent();
}

void MainFrame::StopOperation() {
    if (Running())
        RequestStop(0);
}

void MainFrame::OpenCodeFile(const std::string& path) {
    bool opened = false;
    // Over edits that are not saved it asks first, as File > Open Code does.
    Forward([this, &path, &opened] { opened = program_.bufferHandlers.OpenCodeFile(path); });
    // A recent file that has gone since is taken off the list.
    if (!opened && recent_.OpenFailed(path))
        FillRecentFilesMenu();
}

void MainFrame::NoteCodeFile() {
    if (recent_.NoteCodeFile(program_.buffers.CodeFileName))
        FillRecentFilesMenu();
}

void MainFrame::AfterEvent() {
    if (program_.form.frmAbout.Visible && !aboutOpen_)
        ShowAbout();
    if (closeRequested_ && !closing_) {
        closeRequested_ = false;
        PostMessageW(window_, WM_CLOSE, 0, 0);
    }
}

void MainFrame::ShowAbout() {
    aboutOpen_ = true;
    AboutBox::Run(window_, program_.form.frmAbout,
                  [this](const std::function<void()>& e) { Forward(e); });
    program_.form.frmAbout.Visible = false;
    aboutOpen_ = false;
    RefreshFromModel();
}

void MainFrame::OnClose() {
    if (Running()) {
        // A command is running; the window goes when it is done.
        closeRequested_ = true;
        return;
    }
    // Edits that were never saved are not lost without a question; a
    // signal's stop ends the program all the same.
    if (StopSignal() == 0) {
        bool leave = true;
        Forward([this, &leave] { leave = program_.editor.ConfirmLeave(); });
        if (!leave)
            return;
    }
    StoreGeometry();
    closing_ = true;
    if (program_.form.Loaded)
        program_.Stop();
    display1_.reset();
    DestroyWindow(window_);
}

LRESULT CALLBACK MainFrame::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MainFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->window_)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT MainFrame::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (lParam) {
                OnScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
                return 0;
            }
            break;
        case WM_INITMENUPOPUP:
            OnInitMenu(reinterpret_cast<HMENU>(wParam));
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (differences_ && differences_->OnNotify(header))
                return 0;
            if (header->code == TTN_GETDISPINFOW)
                return 0;
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return ControlColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_SIZE:
            if (statusBar_)
                SendMessageW(statusBar_, WM_SIZE, 0, 0);
            PlaceStatusParts();
            if (toolbar_)
                SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
            PlaceControls();
            StoreGeometry();
            return 0;
        case WM_MOVE:
            StoreGeometry();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            RECT least{0, 0, Scale(1248, dpi_), Scale(640, dpi_)};
            AdjustWindowRectEx(&least, WS_OVERLAPPEDWINDOW, TRUE, 0);
            info->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
            return 0;
        }
        case 0x02E0: {  // WM_DPICHANGED: the window moved to a monitor of another dpi
            ApplyDpi(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DROPFILES: {
            auto drop = reinterpret_cast<HDROP>(wParam);
            std::wstring path(MAX_PATH * 4, L'\0');
            const UINT files = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            const UINT length =
                files == 1 ? DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size()))
                           : 0;
            DragFinish(drop);
            // The drop takes one file; anything else is refused.
            if (length > 0 && !Running()) {
                path.resize(length);
                OpenCodeFile(os::Narrow(path));
            }
            return 0;
        }
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            RemovePropW(window_, kCommandRunningProperty);
            RemovePropW(window_, kCommandsDoneProperty);
            window_ = nullptr;
            PostQuitMessage(StopSignal() != 0 ? StopExitStatus() : 0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void MainFrame::OnCommand(int id, int code, HWND control) {
    if (id == CommandId("StopAction") || (control && control == stopButton_)) {
        StopOperation();
        return;
    }
    // Enter in the go-to and find fields.
    if (id == IDOK) {
        const HWND focus = GetFocus();
        if (focus == gotoField_)
            GoToTyped();
        else if (focus == findField_)
            FindTyped();
        return;
    }
    const auto it = commands_.find(id);
    if (it != commands_.end())
        it->second(code);
}

void MainFrame::OnScroll(HWND control, int code) {
    const MainForm& f = program_.form;
    const int id = GetDlgCtrlID(control);
    if (id == ControlId("Slider1")) {
        // A drag reports its place once, when the handle is let go.
        if (code == TB_THUMBTRACK || code == TB_ENDTRACK)
            return;
        const int value = static_cast<int>(SendMessageW(control, TBM_GETPOS, 0, 0));
        Forward([this, value] { program_.form.Slider1.SetValue(value); });
        return;
    }
    if (id != ControlId("VScroll1"))
        return;
    const std::optional<int> to = ScrolledValue(control, code, f.VScroll1);
    if (!to)
        return;
    const int value = *to;
    Forward([this, value] { program_.form.VScroll1.SetValue(value); });
}

}  // namespace voltrix::win
