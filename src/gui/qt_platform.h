#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "front/board_choice.h"
#include "front/settings_store.h"
#include "front/virtual_clock_platform.h"
#include "gui/fill_dialog.h"
#include "gui/range_dialog.h"

class QWidget;
class QSoundEffect;

namespace voltrix::gui {

class HelpWindow;
class InputGate;

// The window's Platform. Dialogs are real Qt dialogs owned by the main
// window; every dialog method is virtual so a test can answer from a script
// while keeping the rest (repainting, clock, sounds, settings) real.
class QtPlatform : public VirtualClockPlatform {
  public:
    QtPlatform(std::string programDirectory,
               std::string settingsPath = SettingsStore::DefaultPath());
    ~QtPlatform() override;

    // Dialogs.
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon, int defaultButton) override;
    std::string InputBox(const std::string& prompt, const std::string& title) override;
    std::string OpenFileDialog(const std::string& title, const std::string& filter) override;
    std::string SaveFileDialog(const std::string& title, const std::string& filter) override;
    // Edit > Fill's question: start, end and value; false when cancelled.
    virtual bool AskFill(FillAnswer& answer);
    // Tools > Range's question: start and end, or the whole device; false
    // when cancelled.
    virtual bool AskRange(RangeAnswer& answer);
    bool ShowHelp(const std::string& helpFile, bool search, std::string& error) override;
    bool LaunchSystemInfo() override;
    void Refresh() override;

    // Clock: the steady clock, or the virtual board's.
    void Sleep(int ms) override;
    DateTime Now() override;
    std::string TimeOfDayText() override;
    std::string ShortDateText() override;

    // Settings.
    std::optional<std::string> GetSetting(const std::string& section,
                                          const std::string& key) override;
    void SaveSetting(const std::string& section, const std::string& key,
                     const std::string& value) override;

    // Sound.
    void PlaySound(const std::string& path) override;

    // Paths.
    std::string ProgramDirectory() override { return programDirectory_; }
    std::string PortModelFolder() override {
        return portModelFolder_.empty() ? programDirectory_ : portModelFolder_;
    }
    void SetPortModelFolder(std::string folder) { portModelFolder_ = std::move(folder); }

    // The window that owns the dialogs and the repaint of its widgets from
    // the model; both are set by the main window once it exists.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void SetRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }
    void SetInputGate(InputGate* gate) { gate_ = gate; }
    // On the virtual board the clock, sleeps and waits are its virtual
    // clock, which they advance instead of waiting; the board also has its
    // own port/model folder.
    void UseBoard(const BoardSession& board) {
        virtualClock_ = board.virtualClock;
        SetPortModelFolder(board.portModelFolder);
    }

    // Forgets the last repaint time, so the next Refresh() repaints; the
    // window calls it when a forwarded event starts.
    void ResetRefreshClock() { lastRepaintMs_ = -1; }
    int RepaintCount() const { return repaintCount_; }
    HelpWindow* Help() const { return help_; }

    // Turns a filter of description|pattern pairs into a Qt name filter.
    static QString QtFilter(const std::string& filter);
    // The help file that stands in for a given help file name: the same
    // stem with an .html extension, in the program's folder.
    std::string HelpPath(const std::string& helpFile) const;

  protected:
    QWidget* Owner() const { return owner_; }
    // Brackets a dialog: user input must reach it even inside an operation.
    class DialogScope {
      public:
        explicit DialogScope(QtPlatform& platform);
        ~DialogScope();
        DialogScope(const DialogScope&) = delete;
        DialogScope& operator=(const DialogScope&) = delete;

      private:
        QtPlatform& platform_;
    };

  private:
    std::string programDirectory_;
    SettingsStore settings_;
    QWidget* owner_ = nullptr;
    std::function<void()> repaint_;
    std::string portModelFolder_;
    InputGate* gate_ = nullptr;
    long long lastRepaintMs_ = -1;  // -1: repaint at the next Refresh()
    int repaintCount_ = 0;
    bool repainting_ = false;
    std::map<std::string, std::unique_ptr<QSoundEffect>> sounds_;
    HelpWindow* help_ = nullptr;
};

}  // namespace voltrix::gui
