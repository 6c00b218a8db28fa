#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/platform.h"

namespace voltrix::test {

// A scripted Platform: records every call and answers from queues.
// Time is virtual: Sleep and WaitNs advance the clock and never wait.
class FakePlatform : public Platform {
  public:
    struct MessageBoxCall {
        std::string text, title;
        MsgButtons buttons;
        MsgIcon icon;
        int defaultButton;
    };

    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon, int defaultButton) override;
    std::string InputBox(const std::string& prompt, const std::string& title) override;
    std::string OpenFileDialog(const std::string& title, const std::string& filter) override;
    std::string SaveFileDialog(const std::string& title, const std::string& filter) override;
    void Sleep(int ms) override;
    void WaitNs(std::uint64_t ns) override;
    std::uint64_t MonotonicNs() override { return clockNs; }
    DateTime Now() override;
    std::string TimeOfDayText() override;
    std::string ShortDateText() override;
    std::optional<std::string> GetSetting(const std::string& section,
                                          const std::string& key) override;
    void SaveSetting(const std::string& section, const std::string& key,
                     const std::string& value) override;
    void PlaySound(const std::string& path) override;
    std::string ProgramDirectory() override { return programDirectory; }
    bool ShowHelp(const std::string& helpFile, bool search, std::string& error) override;
    bool LaunchSystemInfo() override;
    void Refresh() override { ++refreshCount; }

    // Script.
    std::deque<MsgAnswer> messageBoxAnswers;  // when empty: UnscriptedAnswer
    std::deque<std::string> inputAnswers;
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    std::map<std::string, std::string> settings;  // "section/key" -> value
    std::string programDirectory = ".";
    std::string timeText = "3:07:41 PM";
    std::string dateText = "12/18/2026";
    DateTime now{2026, 12, 18, 15, 7, 41};
    bool helpResult = true;
    std::string helpError;
    bool systemInfoResult = false;

    // Record.
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<std::pair<std::string, std::string>> inputBoxes;  // prompt, title
    std::vector<std::string> dialogTitles;
    std::vector<std::string> dialogFilters;
    std::vector<int> sleeps;
    long long sleptMs = 0;
    std::uint64_t waitedNs = 0;  // through WaitNs
    std::uint64_t clockNs = 0;   // the virtual clock
    std::vector<std::string> sounds;
    std::vector<std::pair<std::string, bool>> helpCalls;
    int systemInfoCalls = 0;
    int refreshCount = 0;
};

}  // namespace voltrix::test
