#include "gui/scripted_platform.h"

#include <QPlainTextEdit>

#include <utility>

#include "support/unscripted_answer.h"

namespace voltrix::gui::test {

namespace {

template <typename T>
T Next(std::deque<T>& queue, T fallback) {
    if (queue.empty())
        return fallback;
    T v = std::move(queue.front());
    queue.pop_front();
    return v;
}

}  // namespace

MsgAnswer ScriptedPlatform::MessageBox(const std::string& text, const std::string& title,
                                       MsgButtons buttons, MsgIcon icon, int defaultButton) {
    // Brackets the answer as the real box does, so the window is shown as
    // the operator would see it behind the box.
    DialogScope scope(*this);
    std::string shownLog;
    if (QWidget* owner = Owner())
        if (auto* log = owner->findChild<QPlainTextEdit*>(QStringLiteral("SystemLog")))
            shownLog = log->toPlainText().toStdString();
    boxes.push_back({text, title, buttons, icon, defaultButton, shownLog});
    if (whileBoxShown)
        std::exchange(whileBoxShown, nullptr)();
    return Next(answers, voltrix::test::UnscriptedAnswer(buttons));
}

std::string ScriptedPlatform::InputBox(const std::string&, const std::string&) {
    return Next(inputs, std::string());
}

std::string ScriptedPlatform::OpenFileDialog(const std::string& title, const std::string& filter) {
    fileDialogs.emplace_back(title, filter);
    return Next(openFiles, std::string());
}

std::string ScriptedPlatform::SaveFileDialog(const std::string& title, const std::string& filter) {
    fileDialogs.emplace_back(title, filter);
    return Next(saveFiles, std::string());
}

bool ScriptedPlatform::AskFill(FillAnswer& answer) {
    fillProposals.push_back(answer);
    if (fills.empty())
        return false;
    answer = fills.front();
    fills.pop_front();
    return true;
}

bool ScriptedPlatform::AskRange(RangeAnswer& answer) {
    rangeProposals.push_back(answer);
    if (ranges.empty())
        return false;
    answer = ranges.front();
    ranges.pop_front();
    return true;
}

}  // namespace voltrix::gui::test
