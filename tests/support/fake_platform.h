#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/platform.h"
#include "support/unscripted_answer.h"

namespace voltrix::test {

// Scripted fakes of the platform's roles: each records every call and
// answers from queues. Each one is a template on the class it implements
// (its role by default), so a test that needs one role takes that fake
// alone (FakeClock<> for a test of waits), and FakePlatform stacks them all
// into the Platform a program is built on.

// The dialogs role. Message boxes nobody scripted answer as every test
// platform does (support/unscripted_answer.h); other dialogs answer "".
template <class Role = Dialogs>
class FakeDialogs : public Role {
  public:
    struct MessageBoxCall {
        std::string text, title;
        MsgButtons buttons;
        MsgIcon icon;
        int defaultButton;
    };

    MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon, int defaultButton) override {
        messageBoxes.push_back({text, title, buttons, icon, defaultButton});
        if (messageBoxAnswers.empty())
            return UnscriptedAnswer(buttons);
        return Next(messageBoxAnswers);
    }
    std::string InputBox(const std::string& prompt, const std::string& title) override {
        inputBoxes.emplace_back(prompt, title);
        return inputAnswers.empty() ? std::string() : Next(inputAnswers);
    }
    std::string OpenFileDialog(const std::string& title, const std::string& filter) override {
        dialogTitles.push_back(title);
        dialogFilters.push_back(filter);
        return openAnswers.empty() ? std::string() : Next(openAnswers);
    }
    std::string SaveFileDialog(const std::string& title, const std::string& filter) override {
        dialogTitles.push_back(title);
        dialogFilters.push_back(filter);
        return saveAnswers.empty() ? std::string() : Next(saveAnswers);
    }
    bool ShowHelp(const std::string& helpFile, bool search, std::string& error) override {
        helpCalls.emplace_back(helpFile, search);
        error = helpError;
        return helpResult;
    }
    bool LaunchSystemInfo() override {
        ++systemInfoCalls;
        return systemInfoResult;
    }
    void Refresh() override { ++refreshCount; }

    // Script.
    std::deque<MsgAnswer> messageBoxAnswers;  // when empty: UnscriptedAnswer
    std::deque<std::string> inputAnswers;
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    bool helpResult = true;
    std::string helpError;
    bool systemInfoResult = false;

    // Record.
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<std::pair<std::string, std::string>> inputBoxes;  // prompt, title
    std::vector<std::string> dialogTitles;
    std::vector<std::string> dialogFilters;
    std::vector<std::pair<std::string, bool>> helpCalls;
    int systemInfoCalls = 0;
    int refreshCount = 0;

  private:
    template <class T>
    static T Next(std::deque<T>& queue) {
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};

// The clock role on a virtual clock: Sleep and WaitNs advance it and
// never wait.
template <class Role = Clock>
class FakeClock : public Role {
  public:
    void Sleep(int ms) override {
        sleeps.push_back(ms);
        sleptMs += ms;
        if (ms > 0)
            clockNs += static_cast<std::uint64_t>(ms) * 1'000'000u;
    }
    void WaitNs(std::uint64_t ns) override {
        waitedNs += ns;
        clockNs += ns;
    }
    std::uint64_t MonotonicNs() override { return clockNs; }
    DateTime Now() override { return now; }
    std::string TimeOfDayText() override { return timeText; }
    std::string ShortDateText() override { return dateText; }

    // Script.
    std::string timeText = "3:07:41 PM";
    std::string dateText = "12/18/2026";
    DateTime now{2026, 12, 18, 15, 7, 41};

    // Record.
    std::vector<int> sleeps;
    long long sleptMs = 0;
    std::uint64_t waitedNs = 0;  // through WaitNs
    std::uint64_t clockNs = 0;   // the virtual clock
};

// The settings role in memory.
template <class Role = Settings>
class FakeSettings : public Role {
  public:
    std::optional<std::string> GetSetting(const std::string& section,
                                          const std::string& key) override {
        const auto it = settings.find(section + "/" + key);
        if (it == settings.end())
            return std::nullopt;
        return it->second;
    }
    void SaveSetting(const std::string& section, const std::string& key,
                     const std::string& value) override {
        settings[section + "/" + key] = value;
    }

    std::map<std::string, std::string> settings;  // "section/key" -> value
};

// The sound role: the files played, in order, and nothing heard.
template <class Role = SoundPlayer>
class FakeSound : public Role {
  public:
    void PlaySound(const std::string& path) override { sounds.push_back(path); }

    std::vector<std::string> sounds;
};

// The paths role: the program's folder as the test sets it, the port/model
// file in it.
template <class Role = ProgramPaths>
class FakePaths : public Role {
  public:
    std::string ProgramDirectory() override { return programDirectory; }

    std::string programDirectory = ".";
};

// Every role: the Platform of a program under test.
class FakePlatform : public FakeDialogs<FakeClock<FakeSettings<FakeSound<FakePaths<Platform>>>>> {};

}  // namespace voltrix::test
