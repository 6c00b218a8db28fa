#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "front/board_choice.h"
#include "front/settings_store.h"
#include "front/virtual_clock_platform.h"

namespace voltrix::cli {

// The terminal's Platform. The window's message boxes go to stderr as
// "[title] text" with -v; otherwise a notice is kept for the command to
// report in its own words, and a question is asked as the command words it.
// Questions (the safety question, unsaved edits, a box that asks) are
// answered by --yes, asked on a terminal, or cancelled when nobody can
// answer. Time is the virtual board's clock when one is given.
class CliPlatform : public VirtualClockPlatform {
  public:
    CliPlatform(std::ostream& err, std::istream& in, bool interactive, bool assumeYes,
                std::string programDirectory);
    // Other output about to be written on the terminal (a log line, a
    // message box) first calls this, so a progress line can step aside.
    void SetBeforeOutput(std::function<void()> hook) { beforeOutput_ = std::move(hook); }
    void BeforeOutput() const {
        if (beforeOutput_)
            beforeOutput_();
    }
    // Called at every Refresh(): the progress line follows the bar there.
    void SetRefresh(std::function<void()> hook) { refresh_ = std::move(hook); }

    // Dialogs: boxes on stderr, file dialogs answered by the command's FILE.
    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon, int defaultButton) override;
    std::string InputBox(const std::string& prompt, const std::string& title) override;
    std::string OpenFileDialog(const std::string& title, const std::string& filter) override;
    std::string SaveFileDialog(const std::string& title, const std::string& filter) override;
    bool ShowHelp(const std::string& helpFile, bool search, std::string& error) override;
    bool LaunchSystemInfo() override { return false; }

    // Questions: answered by --yes, asked on a terminal, else refused.
    bool ConfirmSafety(const std::string& text) override;
    UnsavedEditsAnswer AskUnsavedEdits(const std::string& text) override;
    void Refresh() override {
        if (refresh_)
            refresh_();
    }

    // Clock: the steady clock, or the virtual board's.
    void Sleep(int ms) override;
    DateTime Now() override;
    std::string TimeOfDayText() override;
    std::string ShortDateText() override;

    // Settings: read from the store, never written.
    std::optional<std::string> GetSetting(const std::string& section,
                                          const std::string& key) override;
    void SaveSetting(const std::string& section, const std::string& key,
                     const std::string& value) override;

    // Sound: the terminal plays none.
    void PlaySound(const std::string&) override {}

    // Paths.
    std::string ProgramDirectory() override { return programDirectory_; }
    std::string PortModelFolder() override {
        return portModelFolder_.empty() ? programDirectory_ : portModelFolder_;
    }
    void SetPortModelFolder(std::string folder) { portModelFolder_ = std::move(folder); }

    // Time on the board's clock (its clock, sleeps and waits) and its own
    // port/model folder, when the board has them (the virtual board).
    void UseBoard(const BoardSession& board) {
        virtualClock_ = board.virtualClock;
        SetPortModelFolder(board.portModelFolder);
    }
    // The answer the next file dialog gives (the command's FILE argument).
    void SetNextFileName(std::string name) { nextFileName_ = std::move(name); }
    int MessageBoxCount() const { return messageBoxes_; }
    bool WarningShown() const { return warningShown_; }
    // The text of the last warning box, on one line.
    const std::string& LastWarning() const { return lastWarning_; }
    // Print the window's boxes as they are (-v).
    void ShowBoxes(bool show) { showBoxes_ = show; }
    // The question the next question box asks on the terminal, in the
    // command's words.
    void SetQuestion(std::string question) { question_ = std::move(question); }
    // Asks question: true for yes (--yes, or y on a terminal).
    bool Confirm(const std::string& question);
    // A private file standing in for a standard stream, named as the stream.
    void AliasPath(std::string path, std::string alias) {
        path_ = std::move(path);
        alias_ = std::move(alias);
    }

  private:
    // A box's text, counted and kept as the last warning where it is one,
    // printed with -v; returned with the private file's path aliased.
    std::string ShowBox(const std::string& text, const std::string& title, MsgIcon icon);
    // Asks the command's question, else the box's text on one line.
    bool Ask(const std::string& text);

    std::ostream& err_;
    std::istream& in_;
    bool interactive_;
    bool assumeYes_;
    std::string programDirectory_;
    std::function<void()> beforeOutput_;
    std::function<void()> refresh_;
    std::string portModelFolder_;
    std::string nextFileName_;
    SettingsStore settings_;
    int messageBoxes_ = 0;
    bool warningShown_ = false;
    bool showBoxes_ = false;
    std::string lastWarning_;
    std::string question_;
    std::string path_;
    std::string alias_;
};

}  // namespace voltrix::cli
