#include "support/fake_platform.h"

#include "support/unscripted_answer.h"

namespace voltrix::test {

MsgAnswer FakePlatform::MessageBox(const std::string& text, const std::string& title,
                                   MsgButtons buttons, MsgIcon icon, int defaultButton) {
    messageBoxes.push_back({text, title, buttons, icon, defaultButton});
    if (!messageBoxAnswers.empty()) {
        MsgAnswer a = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return a;
    }
    return UnscriptedAnswer(buttons);
}

std::string FakePlatform::InputBox(const std::string& prompt, const std::string& title) {
    inputBoxes.emplace_back(prompt, title);
    if (inputAnswers.empty())
        return {};
    std::string a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

std::string FakePlatform::OpenFileDialog(const std::string& title, const std::string& filter) {
    dialogTitles.push_back(title);
    dialogFilters.push_back(filter);
    if (openAnswers.empty())
        return {};
    std::string a = openAnswers.front();
    openAnswers.pop_front();
    return a;
}

std::string FakePlatform::SaveFileDialog(const std::string& title, const std::string& filter) {
    dialogTitles.push_back(title);
    dialogFilters.push_back(filter);
    if (saveAnswers.empty())
        return {};
    std::string a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
}

void FakePlatform::Sleep(int ms) {
    sleeps.push_back(ms);
    sleptMs += ms;
    if (ms > 0)
        clockNs += static_cast<std::uint64_t>(ms) * 1'000'000u;
}

void FakePlatform::WaitNs(std::uint64_t ns) {
    waitedNs += ns;
    clockNs += ns;
}

DateTime FakePlatform::Now() {
    return now;
}
std::string FakePlatform::TimeOfDayText() {
    return timeText;
}
std::string FakePlatform::ShortDateText() {
    return dateText;
}

std::optional<std::string> FakePlatform::GetSetting(const std::string& section,
                                                    const std::string& key) {
    auto it = settings.find(section + "/" + key);
    if (it == settings.end())
        return std::nullopt;
    return it->second;
}

void FakePlatform::SaveSetting(const std::string& section, const std::string& key,
                               const std::string& value) {
    settings[section + "/" + key] = value;
}

void FakePlatform::PlaySound(const std::string& path) {
    sounds.push_back(path);
}

bool FakePlatform::ShowHelp(const std::string& helpFile, bool search, std::string& error) {
    helpCalls.emplace_back(helpFile, search);
    error = helpError;
    return helpResult;
}

bool FakePlatform::LaunchSystemInfo() {
    ++systemInfoCalls;
    return systemInfoResult;
}

}  // namespace voltrix::test
