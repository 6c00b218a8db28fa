#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/qt_platform.h"

namespace voltrix::gui::test {

// The window's own platform with its dialogs answered from a script, so
// the tests drive the real window without anyone at the keyboard. Sounds
// are recorded, not played.
class ScriptedPlatform : public QtPlatform {
  public:
    struct Box {
        std::string text, title;
        MsgButtons buttons;
        MsgIcon icon;
        int defaultButton;
        std::string shownLog;  // the log widget's text while the box is up
    };

    using QtPlatform::QtPlatform;

    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon, int defaultButton) override;
    std::string InputBox(const std::string& prompt, const std::string& title) override;
    std::string OpenFileDialog(const std::string& title, const std::string& filter) override;
    std::string SaveFileDialog(const std::string& title, const std::string& filter) override;
    // Edit > Fill: the next scripted answer, with what the dialog proposed
    // recorded; an empty queue cancels.
    bool AskFill(FillAnswer& answer) override;
    // Tools > Range: the same with its own queue.
    bool AskRange(RangeAnswer& answer) override;
    void PlaySound(const std::string& path) override { sounds.push_back(path); }
    bool LaunchSystemInfo() override {
        ++systemInfoCalls;
        return systemInfoResult;
    }
    // Every repaint point of a running command reaches onRefresh, after the
    // window had its chance to repaint; a test looks at or acts on the
    // window mid-operation there.
    void Refresh() override {
        if (repaintEveryRefresh)
            ResetRefreshClock();
        QtPlatform::Refresh();
        if (onRefresh)
            onRefresh();
    }

    // Answers; an empty queue answers as every test platform does
    // (support/unscripted_answer.h).
    std::deque<MsgAnswer> answers;
    std::deque<std::string> inputs;
    std::deque<std::string> openFiles;
    std::deque<std::string> saveFiles;
    std::deque<FillAnswer> fills;
    std::vector<FillAnswer> fillProposals;
    std::deque<RangeAnswer> ranges;
    std::vector<RangeAnswer> rangeProposals;
    bool systemInfoResult = false;
    // Repaint at every refresh point instead of ~30 times a second of real
    // time, so what a test sees does not depend on the machine's speed.
    bool repaintEveryRefresh = false;
    std::function<void()> onRefresh;
    // Runs while a message box is up, before it is answered: where a test
    // acts in the middle of a command.
    std::function<void()> whileBoxShown;

    std::vector<Box> boxes;
    std::vector<std::pair<std::string, std::string>> fileDialogs;  // title, filter
    std::vector<std::string> sounds;
    int systemInfoCalls = 0;
};

}  // namespace voltrix::gui::test
