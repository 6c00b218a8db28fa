#include "cli/cli_platform.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>
#include <utility>

#include "base/clock_text.h"
#include "base/stop_request.h"

namespace voltrix::cli {

CliPlatform::CliPlatform(std::ostream& err, std::istream& in, bool interactive, bool assumeYes,
                         std::string programDirectory)
    : err_(err),
      in_(in),
      interactive_(interactive),
      assumeYes_(assumeYes),
      programDirectory_(std::move(programDirectory)) {}

namespace {

// A box's text on one terminal line.
std::string OneLine(std::string text) {
    std::string line;
    for (const char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
            continue;
        }
        line += c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty())
        return;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

bool CliPlatform::Confirm(const std::string& question) {
    // Once a stop is requested nothing more is started: the answer is no.
    if (StopRequested())
        return false;
    if (assumeYes_)
        return true;
    BeforeOutput();
    if (!interactive_) {
        err_ << "voltrix-cli: " << question
             << " No terminal to answer: cancelled (--yes answers yes)" << std::endl;
        return false;
    }
    err_ << question << " [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(in_, answer))
        return false;
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

std::string CliPlatform::ShowBox(const std::string& rawText, const std::string& title,
                                 MsgIcon icon) {
    ++messageBoxes_;
    std::string text = rawText;
    ReplaceAll(text, path_, alias_);
    if (icon == MsgIcon::Critical || icon == MsgIcon::Exclamation) {
        warningShown_ = true;
        lastWarning_ = OneLine(text);
    }
    if (showBoxes_) {
        BeforeOutput();
        err_ << "[" << title << "] " << text << std::endl;
    }
    return text;
}

bool CliPlatform::Ask(const std::string& text) {
    return Confirm(question_.empty() ? OneLine(text) : std::exchange(question_, {}));
}

// The questions are asked in the command's words when it gave them, shown
// as the window's box with -v.
bool CliPlatform::ConfirmSafety(const std::string& text) {
    return Ask(ShowBox(text, "Safety Question", MsgIcon::Question));
}

// Yes saves the edits first; no answer leaves them and the command stops.
UnsavedEditsAnswer CliPlatform::AskUnsavedEdits(const std::string& text) {
    return Ask(ShowBox(text, "Unsaved Changes", MsgIcon::Exclamation)) ? UnsavedEditsAnswer::Save
                                                                       : UnsavedEditsAnswer::Cancel;
}

MsgAnswer CliPlatform::MessageBox(const std::string& rawText, const std::string& title,
                                  MsgButtons buttons, MsgIcon icon, int /*defaultButton*/) {
    const std::string text = ShowBox(rawText, title, icon);
    // A box with a single button is a notice; any other asks the operator.
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    const bool okStyle = buttons == MsgButtons::OkCancel;
    const MsgAnswer yes = okStyle ? MsgAnswer::Ok : MsgAnswer::Yes;
    const MsgAnswer no =
        okStyle || buttons == MsgButtons::YesNoCancel || buttons == MsgButtons::RetryCancel
            ? MsgAnswer::Cancel
            : MsgAnswer::No;
    if (buttons == MsgButtons::RetryCancel || buttons == MsgButtons::AbortRetryIgnore)
        return buttons == MsgButtons::RetryCancel ? MsgAnswer::Cancel : MsgAnswer::Abort;
    return Ask(text) ? yes : no;
}

std::string CliPlatform::InputBox(const std::string& prompt, const std::string& title) {
    BeforeOutput();
    err_ << (showBoxes_ ? "[" + title + "] " : std::string()) << OneLine(prompt) << std::endl;
    if (!interactive_)
        return {};
    std::string answer;
    std::getline(in_, answer);
    return answer;
}

std::string CliPlatform::OpenFileDialog(const std::string&, const std::string&) {
    return std::exchange(nextFileName_, {});
}

std::string CliPlatform::SaveFileDialog(const std::string&, const std::string&) {
    return std::exchange(nextFileName_, {});
}

void CliPlatform::Sleep(int ms) {
    if (virtualClock_) {
        virtualClock_->AdvanceMs(ms);
        return;
    }
    // In short steps, so a stop request ends the wait: the walk that asked
    // for it then stops at its next byte.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!StopRequested()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            end - now, std::chrono::milliseconds(20)));
    }
}

DateTime CliPlatform::Now() {
    return LocalNow();
}
std::string CliPlatform::TimeOfDayText() {
    return LocaleTimeText(LocalNow());
}
std::string CliPlatform::ShortDateText() {
    return LocaleShortDateText(LocalNow());
}

std::optional<std::string> CliPlatform::GetSetting(const std::string& section,
                                                   const std::string& key) {
    return settings_.Get(section, key);
}

// The tool has no window: it reads the settings store but never writes it,
// so the window's geometry (the only thing the program stores) stays where
// the window last put it.
void CliPlatform::SaveSetting(const std::string&, const std::string&, const std::string&) {}

bool CliPlatform::ShowHelp(const std::string& helpFile, bool, std::string& error) {
    error = "help is shown in the window; the help file is " + helpFile;
    return false;
}

}  // namespace voltrix::cli
