#pragma once

#include "win/windows_api.h"

#include <functional>
#include <string>

#include "app/fill_question.h"
#include "front/board_choice.h"
#include "front/settings_store.h"
#include "front/virtual_clock_platform.h"

namespace voltrix::win {

// The Windows window's Platform: message boxes, the common file dialogs,
// help in the user's browser, sounds through PlaySound, the settings file
// in %APPDATA%\voltrix, and the repaint of the window while a command runs.
class WinPlatform : public VirtualClockPlatform {
  public:
    WinPlatform(std::string programDirectory,
                std::string settingsPath = SettingsStore::DefaultPath());

    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon, int defaultButton) override;
    std::string InputBox(const std::string& prompt, const std::string& title) override;
    std::string OpenFileDialog(const std::string& title, const std::string& filter) override;
    std::string SaveFileDialog(const std::string& title, const std::string& filter) override;
    // Edit > Fill's question; false when cancelled.
    bool AskFill(FillAnswer& answer);
    // Tools > Range's question: the start and end as typed (both empty:
    // the whole device); false when cancelled.
    bool AskRange(std::string& start, std::string& end);
    bool ShowHelp(const std::string& helpFile, bool search, std::string& error) override;
    bool LaunchSystemInfo() override;
    void Refresh() override;

    void Sleep(int ms) override;
    DateTime Now() override;
    std::string TimeOfDayText() override;
    std::string ShortDateText() override;

    std::optional<std::string> GetSetting(const std::string& section,
                                          const std::string& key) override;
    void SaveSetting(const std::string& section, const std::string& key,
                     const std::string& value) override;

    void PlaySound(const std::string& path) override;

    std::string ProgramDirectory() override { return programDirectory_; }
    std::string PortModelFolder() override {
        return portModelFolder_.empty() ? programDirectory_ : portModelFolder_;
    }
    void SetPortModelFolder(std::string folder) { portModelFolder_ = std::move(folder); }
    void UseBoard(const BoardSession& board) {
        virtualClock_ = board.virtualClock;
        SetPortModelFolder(board.portModelFolder);
    }

    // Set by the main window: the owner of the dialogs, the repaint of the
    // controls from the model, and the delivery of the messages waiting
    // (with the window's own keys and its gate for a running command).
    void SetOwner(HWND owner) { owner_ = owner; }
    void SetRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }
    void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }
    // The next Refresh() repaints, whenever the last one was.
    void ResetRefreshClock() { lastRepaintMs_ = -1; }
    // While a dialog is open the window behind it takes no command.
    bool InDialog() const { return dialogs_ > 0; }

    // "Intel HEX (*.hex)|*.hex|All (*.*)|*.*" as the common dialogs take it:
    // pairs ending in NUL, the whole ending in a second NUL.
    static std::wstring DialogFilter(const std::string& filter);

  private:
    class DialogScope {
      public:
        explicit DialogScope(WinPlatform& platform);
        ~DialogScope();
        DialogScope(const DialogScope&) = delete;
        DialogScope& operator=(const DialogScope&) = delete;

      private:
        WinPlatform& platform_;
    };
    std::string FileDialog(const std::string& title, const std::string& filter, bool save);

    std::string programDirectory_;
    SettingsStore settings_;
    std::string portModelFolder_;
    HWND owner_ = nullptr;
    std::function<void()> repaint_;
    std::function<void()> pump_;
    long long lastRepaintMs_ = -1;
    bool repainting_ = false;
    int dialogs_ = 0;
};

}  // namespace voltrix::win
