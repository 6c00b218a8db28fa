#pragma once

#include "win/windows_api.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/view_finder.h"
#include "front/recent_files_menu.h"
#include "win/control_binder.h"

namespace voltrix {
class Program;
class ProgressStatus;
struct Control;
struct MenuItem;
}  // namespace voltrix

namespace voltrix::win {

class DeviceSearch;
class DifferenceList;
class DisplayWindow;
class HexView;
class WinPlatform;

// The main window `frmMain` on Windows: standard controls named (by their
// identifiers, control_ids.h) after the model's controls. It forwards every
// operator event to the model and then shows the model again; it keeps no
// state of its own beyond what the controls need to show it.
class MainFrame {
  public:
    MainFrame(Program& program, WinPlatform& platform);
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // Creates the window and its controls, runs the window's load event on
    // the model, shows the window and opens the code file named, if any.
    bool StartAndShow(const std::string& file, int showCommand);
    // The message loop, until the window is gone; returns the exit status.
    int Run();

    // Runs one operator event on the model, then refreshes the controls
    // and opens or closes what the model asks for. One at a time: an event
    // that comes while another runs is dropped.
    void Forward(const std::function<void()>& event);
    void RefreshFromModel();
    void OpenCodeFile(const std::string& path);
    HWND Window() const { return window_; }

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // main_controls.cpp: the controls, their binding and their places.
    void CreateControls();
    void PlaceControls();
    // The status bar's parts: the model's text, then the progress.
    void PlaceStatusParts();
    HWND Make(const wchar_t* windowClass, const Control& model, DWORD style, int x, int y, int w,
              int h, DWORD exStyle = 0);
    HWND MakeOwn(const wchar_t* windowClass, const char* name, const std::string& text, DWORD style,
                 int x, int y, int w, int h, DWORD exStyle = 0);
    LRESULT ControlColors(HDC dc, HWND control);
    // main_menus.cpp: the menu bar, the toolbar and the keys.
    void BuildMenus();
    void BindMenus();
    void BuildToolbar();
    void BuildAccelerators();
    void BuildClipboardEntries();
    void OnInitMenu(HMENU menu);
    void FillRecentFilesMenu();
    // Whichever way a code file came in, it is the newest recent file.
    void NoteCodeFile();

    void OnCommand(int id, int code, HWND control);
    void OnScroll(HWND control, int code);
    // Delivers one message as the main loop would: the window's keys first.
    void Deliver(MSG& msg);
    // Delivers the messages waiting; a running command's repaint calls it.
    void PumpWaiting();
    void StopOperation();
    void AfterEvent();
    void ShowAbout();
    void OnClose();
    void AskFill();
    void AskRange();
    void StepDifference(bool forward);
    void ShowBufferAddress(std::int32_t address);
    void GoToTyped();
    void FindTyped();
    void ApplyDpi(int dpi);
    void ApplyModelGeometry();
    void StoreGeometry();
    bool Running() const { return running_ > 0; }

    Program& program_;
    WinPlatform& platform_;
    HWND window_ = nullptr;
    HWND toolTips_ = nullptr;
    HWND toolbar_ = nullptr;
    HWND statusBar_ = nullptr;
    HWND stopButton_ = nullptr;
    HWND gotoField_ = nullptr;
    HWND findField_ = nullptr;
    HWND findAnswer_ = nullptr;
    HWND log_ = nullptr;
    HWND progress_ = nullptr;
    std::unique_ptr<ControlBinder> binder_;
    std::unique_ptr<DeviceSearch> deviceSearch_;
    std::unique_ptr<ProgressStatus> progressStatus_;
    std::unique_ptr<HexView> hexView_;
    std::unique_ptr<DifferenceList> differences_;
    std::unique_ptr<DisplayWindow> display1_;
    ViewFinder finder_;
    // What a WM_COMMAND from a control or menu entry does, by identifier.
    std::map<int, std::function<void(int code)>> commands_;
    std::map<HMENU, MenuItem*> popups_;
    std::vector<std::pair<int, MenuItem*>> menuEntries_;
    std::vector<int> clipboardEntries_;
    HMENU menuBar_ = nullptr;
    HMENU recentMenu_ = nullptr;
    HMENU fileMenu_ = nullptr;
    int recentPosition_ = 0;
    RecentFilesMenu recent_;
    std::vector<std::string> recentShown_;
    HACCEL accelerators_ = nullptr;
    // Controls at their places in 96-dpi pixels, scaled on a dpi change.
    struct Placed {
        HWND window;
        int x, y, w, h;
    };
    std::vector<Placed> placed_;
    std::vector<HWND> darkPanel_;  // the indicators, on their dark panel
    HWND hardwareLabel_ = nullptr;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    std::map<COLORREF, HBRUSH> brushes_;
    int dpi_ = 96;
    int running_ = 0;
    std::uintptr_t commandsDone_ = 0;
    // Set once the forwarded command has returned, so its last repaint
    // shows the controls as they are after it, not greyed.
    bool commandDone_ = true;
    bool closing_ = false;
    bool closeRequested_ = false;
    bool aboutOpen_ = false;
    bool applyingGeometry_ = false;
    std::string shownTitle_ = "\x01";
};

}  // namespace voltrix::win
