// While a command runs the window repaints from the model but takes no
// input from the operator.
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "gui/window_fixture.h"

namespace voltrix::gui::test {
namespace {

// Runs small commands through Forward and looks at the widgets from inside them, at the moment of
// a Refresh. The values are captured within the command because the window might catch up
// afterwards anyway and hide a missing repaint. The same route is then used to show that input is
// thrown away and that the log follows its newest line.
TEST_F(WindowTest, ARunningCommandShowsItsProgressWhenItLetsTheWindowRepaint) {
    auto* progress = Find<QProgressBar>("ProgressBar1");
    auto* log = Find<QPlainTextEdit>("SystemLog");
    int seenValue = -1;
    bool seenLine = false;
    window->Forward([&] {
        program->form.ProgressBar1.Value = 42;
        program->report.LogMessage("halfway there");
        platform->Refresh();
        seenValue = progress->value();
        seenLine = log->toPlainText().contains(QStringLiteral("halfway there"));
    });
    EXPECT_EQ(seenValue, 42);
    EXPECT_TRUE(seenLine);
}

TEST_F(WindowTest, ClicksMadeWhileACommandRunsAreDropped) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    auto* read = Find<QPushButton>("Read_button");
    ASSERT_TRUE(read->isEnabled());
    const std::string before = LogText();
    window->Forward([&] {
        const QPointF at(read->rect().center());
        // Posted and not sent, so the click waits in the queue as a real one would until Refresh
        // handles events.
        QApplication::postEvent(read,
                                new QMouseEvent(QEvent::MouseButtonPress, at, read->mapToGlobal(at),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QApplication::postEvent(
            read, new QMouseEvent(QEvent::MouseButtonRelease, at, read->mapToGlobal(at),
                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        platform->Refresh();
    });
    // Runs the queue once more after the command, to show that the click was dropped and not just
    // put off.
    QApplication::processEvents();
    EXPECT_EQ(LogText(), before);
}

TEST_F(WindowTest, TheLogKeepsItsCaretAtTheEnd) {
    for (int i = 0; i < 40; ++i)
        window->Forward([&, i] { program->report.LogMessage("line " + std::to_string(i)); });
    auto* log = Find<QPlainTextEdit>("SystemLog");
    // Qt counts the closing paragraph mark as a character, so the last caret position is one less
    // than the count.
    EXPECT_EQ(log->textCursor().position(), log->document()->characterCount() - 1);
    EXPECT_TRUE(log->toPlainText().endsWith(QStringLiteral("line 39")));
}

}  // namespace
}  // namespace voltrix::gui::test
