// What the window adds around the documented controls: progress text, the
// Stop button, the hex view's rows, go-to and find, drops, the command
// line's file, recent files, shortcuts and the slider's single report.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QUrl>

#include <algorithm>

#include "base/buffer_state.h"
#include "base/stop_request.h"
#include "buffers/checksums.h"
#include "gui/window_fixture.h"
#include "operations/stopped_operation.h"
#include "sim/virtual_board.h"
#include "support/log_lines.h"

namespace voltrix::gui::test {
namespace {

using voltrix::test::LogMessagesOf;

// Byte i is i * 13 plus its page number i >> 8, cut to eight bits. 13 * 256 is a multiple of 256,
// so without the page term the 256-byte pages would be alike; with it byte 0 of pages 0, 1 and 2
// is 0, 1 and 2, and a page read from the wrong place shows. The pattern repeats after 65536
// bytes.
std::vector<unsigned char> Pattern(size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 13 + (i >> 8)) & 0xFF);
    return bytes;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The size check has to come first: the sizes are unsigned, so a text shorter than the tail would
// wrap the start position and compare would throw.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// rfind with position 0 can match at the very start of the line and nowhere else, which makes it a
// prefix test that does not search the rest of the line.
int Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Helpers that work the window as an operator does, through its fields, menu entries and drag
// events, and read the answers back from the widgets. The tests compare these with the model in
// program to see that both sides agree.
class WindowToolsTest : public WindowTest {
  protected:
    // The operator types into a field of the view and presses Enter.
    void Type(const char* field, const QString& text) {
        // An ASSERT in a helper leaves the helper, not the test: with the field missing the test
        // is marked failed, but its next lines still run.
        auto* edit = Find<QLineEdit>(field);
        ASSERT_NE(edit, nullptr) << field;
        // setText replaces what an earlier call left in the field, so calls in a loop do not pile
        // up; the Return key then hands the text over.
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString Answer() const { return Find<QLabel>("FindAnswer")->text(); }
    QString ProgressText() const { return Find<QLabel>("ProgressText")->text(); }
    // Empty parts are kept by split, so index 0 is the view's empty first line and row r of the
    // dump is at index r + 1.
    QStringList ViewLines() const {
        return Find<QPlainTextEdit>("BufferDisplay")->toPlainText().split(QLatin1Char('\n'));
    }
    // A code file of the given bytes, opened through File > Open Code.
    void Load(const std::string& name, const std::vector<unsigned char>& bytes) {
        Open(WriteFile(name, bytes));
    }
    void Open(const std::string& path) {
        // The path is queued before the trigger because the menu entry asks for its file while
        // Trigger is still running.
        platform->openFiles.push_back(path);
        Trigger("mnuFileOpenCode");
    }
    // Follows Qt's order: the enter event decides whether the window takes the data, and a refused
    // drag gets no drop. sendEvent delivers at once, so the events can live on the stack; the mime
    // data stays the caller's and must outlive the call.
    void Drop(QMimeData* mime, bool& accepted) {
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        accepted = enter.isAccepted();
        if (!accepted)
            return;
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &drop);
    }
};

// The texts are collected during the run and judged after it, since the progress lines are gone
// once the command has returned.
TEST_F(WindowToolsTest, ProgressShowsPercentAddressAndTimesThenTheTotal) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    Load("image.bin", Pattern(32768));
    struct Seen {
        QString status, bar;
    };
    std::vector<Seen> seen;
    // The labels are read as widgets, so they must be brought up to date at each refresh for the
    // samples to follow the operation.
    platform->repaintEveryRefresh = true;
    platform->onRefresh = [&] {
        seen.push_back({ProgressText(), Find<QProgressBar>("ProgressBar1")->text()});
    };
    // Programming puts a question before it starts; the answer has to be waiting, as Trigger
    // returns after the whole command.
    platform->answers.push_back(MsgAnswer::Ok);
    // Adds the second phase, so that one command shows both Programming and Verifying.
    program->form.VerifyAfterProgramming.Value = 1;
    Trigger("menuProgramCode");
    // The callback holds a reference to the local seen, while the platform belongs to the fixture
    // and outlives this body; a later refresh would write to a dead vector.
    platform->onRefresh = nullptr;
    ASSERT_TRUE(Has(LogText(), "Device Contents MATCHES with Buffer Contents"));

    // Group 1 is the phase, group 2 the percentage and group 3 the chip address in hex. The parts
    // stand two blanks apart, and the anchors keep the closing total line from matching.
    const QRegularExpression running(QStringLiteral(
        "^(Programming|Verifying)  (\\d+)%  at ([0-9A-F]+)h  elapsed \\S+  left \\S+ "
        "\\(board time\\)$"));
    // Starting at -1 lets a first report of 0% pass the check that the percentage does not fall.
    int lastPercent = -1, midway = 0;
    QString phase;
    for (const Seen& s : seen) {
        const QRegularExpressionMatch m = running.match(s.status);
        if (!m.hasMatch())
            continue;
        const int percent = m.captured(2).toInt();
        // The percentage starts over with each phase, so the first Verifying value must not be
        // held against the last Programming one.
        if (m.captured(1) != phase) {
            phase = m.captured(1);
            lastPercent = -1;
        }
        EXPECT_GE(percent, lastPercent) << s.status.toStdString();
        lastPercent = percent;
        // Takes 31 to 69 percent. Of 32768 bytes that is about 27AEh to 5851h, which leaves some
        // room inside the limits 2000h (25%) and 6000h (75%) for an address slightly ahead of or
        // behind the percentage.
        if (percent > 30 && percent < 70) {
            ++midway;
            // The bar says the same percentage as the status text.
            EXPECT_EQ(s.bar, m.captured(2) + QLatin1Char('%')) << s.status.toStdString();
            // Halfway through 32 KB the chip address is near 4000h.
            const int address = m.captured(3).toInt(nullptr, 16);
            EXPECT_GT(address, 0x2000) << s.status.toStdString();
            EXPECT_LT(address, 0x6000) << s.status.toStdString();
        }
    }
    // Lines that do not match are skipped above, so without this count a changed wording would let
    // the loop pass with nothing checked.
    EXPECT_GT(midway, 0) << "no progress text seen halfway";
    // phase still holds the last one seen, which shows that the verify reported its progress too,
    // after the programming.
    EXPECT_EQ(phase, QStringLiteral("Verifying"));
    // The total stays after the command, and the log's last line is the
    // operation's own.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Programming, Verifying: total time \\S+ \\(board time\\)$"))
                    .match(ProgressText())
                    .hasMatch())
        << ProgressText().toStdString();
    EXPECT_EQ(LogMessagesOf(LogText()).back(), "Device Contents MATCHES with Buffer Contents");
    // An event that runs no operation leaves the total alone.
    program->form.CheckBlankPriorProgramming.Value = 0;
    QTest::mouseClick(Find<QCheckBox>("CheckBlankPriorProgramming"), Qt::LeftButton);
    EXPECT_TRUE(ProgressText().startsWith(QStringLiteral("Programming, Verifying: total")));
}

TEST_F(WindowToolsTest, AFailedOperationSaysWhereItFailed) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    // FFh is what the erased chip reads, so the verify agrees with the buffer up to 4321h and
    // fails there, well after the start.
    std::vector<unsigned char> bytes(32768, 0xFF);
    bytes[0x4321] = 0x00;  // the erased chip differs here first
    Load("image.bin", bytes);
    Trigger("menuVerifyCode");
    EXPECT_EQ(program->lastCommand.CommandOutcome, Outcome::Failed);
    EXPECT_TRUE(ProgressText().startsWith(QStringLiteral("Verifying failed after ")))
        << ProgressText().toStdString();
}

// The stop has to come from inside a running command, because Trigger does not return before the
// command ends. The refresh callback plays the operator, and what it sees is kept in locals for
// the checks that follow.
TEST_F(WindowToolsTest, TheStopButtonAndEscReachTheRunningOperation) {
    struct Case {
        const char* what;
        const char* action;
        bool byKey;  // Esc instead of the Stop button
    };
    const Case cases[] = {
        {"Stop button mid-read", "menuReadCode", false},
        {"Esc mid-program", "menuProgramCode", true},
    };
    for (const Case& c : cases) {
        // A new window for each case keeps the log of the first from being counted in the second.
        // The chip is named while the window is closed, as OpenWindow is what puts it to use.
        CloseWindow();
        chip = "27C512";
        OpenWindow();
        ChooseDevice(QStringLiteral("Eprom 27C512"));
        Load("image.bin", Pattern(65536));
        auto* stop = Find<QPushButton>("Stop_button");
        ASSERT_NE(stop, nullptr);
        EXPECT_FALSE(stop->isVisible()) << c.what;
        int refreshes = 0;
        bool stopShown = false;
        platform->repaintEveryRefresh = true;
        platform->onRefresh = [&] {
            // True for the 40th refresh alone, so the stop is given once. Counting refreshes
            // instead of time puts it at the same point of the command in each run.
            if (++refreshes != 40)
                return;
            // The button shows just while the operation runs, so its state is noted here and
            // checked after the command.
            stopShown = stop->isVisible();
            // The two ways differ in timing: the click reaches the button within this refresh, the
            // key waits in the event queue. postEvent takes over the key event, which is why it is
            // made with new and not deleted.
            if (c.byKey) {
                // Queued like a real key press; the next repaint delivers it.
                QCoreApplication::postEvent(window.get(),
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
            } else {
                QTest::mouseClick(stop, Qt::LeftButton);
            }
        };
        platform->answers.push_back(MsgAnswer::Ok);
        Trigger(c.action);
        // The callback refers to this round's locals and to a button of this window, which the
        // next round closes.
        platform->onRefresh = nullptr;

        EXPECT_TRUE(stopShown) << c.what;
        EXPECT_FALSE(stop->isVisible()) << c.what;
        // The request is still set after the command has ended; finishing a stopped operation does
        // not clear it.
        EXPECT_TRUE(StopRequested()) << c.what;
        EXPECT_TRUE(ProgressText().contains(QStringLiteral(" stopped at "))) << c.what;
        // The walk itself ended at the stop: its last line is the stop's, the
        // outcome says so, and the completion lines never came.
        const std::vector<std::string> log = LogMessagesOf(program->form.SystemLog.Text());
        // back() on an empty vector is undefined, so an empty log must end the test here.
        ASSERT_FALSE(log.empty()) << c.what;
        EXPECT_EQ(log.back(), kOperationStoppedMessage) << c.what;
        EXPECT_EQ(program->lastCommand.CommandOutcome, Outcome::Cancelled) << c.what;
        // One line belongs to programming and the other to reading; looking for both in both cases
        // spares a column in the table.
        for (const char* done : {"Programming Device Successfull",
                                 "Data is available at above Window, use Scroll Bar"})
            EXPECT_EQ(std::count(log.begin(), log.end(), std::string(done)), 0)
                << c.what << ": " << done;
        // No error alert for a stop: the ERROR lamp stays dark, the buttons
        // stay enabled, and no error sound.
        EXPECT_NE(program->form.Error_label.ForeColor, kWhite) << c.what;
        EXPECT_TRUE(Find<QPushButton>("Read_button")->isEnabled()) << c.what;
        // The sounds are compared by their ending, so the folder in front of the file name does
        // not matter.
        EXPECT_EQ(std::count_if(platform->sounds.begin(), platform->sounds.end(),
                                [](const std::string& s) { return EndsWith(s, "error.wav"); }),
                  0)
            << c.what;
        // The board is idle: no programming voltage, chip and outputs off.
        const auto* socket = dynamic_cast<const sim::VirtualBoard*>(board->port.get());
        // The cast gives null if the port is some other kind of board, and then there would be no
        // latches to look at.
        ASSERT_NE(socket, nullptr);
        EXPECT_EQ(socket->Latch(0), 0x40) << c.what;
        EXPECT_EQ(socket->Latch(3) & 0xC0, 0xC0) << c.what;
    }
}

TEST_F(WindowToolsTest, TheHexViewShowsTheRowsThatFitAndKeepsItsPage) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    Load("image.bin", Pattern(32768));
    const int before = static_cast<int>(ViewLines().size());
    window->resize(window->width(), window->height() + 400);
    // Lets the resize and the layout that follows it take effect before the lines are read again.
    QApplication::processEvents();
    const QStringList lines = ViewLines();
    // The extra 400 pixels must bring more than ten new rows. The row labels are then worked out
    // from the row number: row 17 is 17 * 16 = 272, so its line starts with 000110 and the bar.
    ASSERT_GT(lines.size(), before + 10);
    // Line 0 is empty; rows follow on at 16 bytes each past the page's 256.
    for (int row = 0; row + 1 < lines.size(); ++row)
        EXPECT_TRUE(lines[row + 1].startsWith(
            QStringLiteral("%1|").arg(row * 16, 6, 16, QLatin1Char('0')).toUpper()))
            << row << ": " << lines[row + 1].toStdString();
    // Paging, the page text and the dump stay 256 bytes.
    EXPECT_EQ(
        QString::fromStdString(program->form.BufferDisplay.Text()).count(QStringLiteral("\r\n")),
        16);
    // The last page of 32 KB: 7F00h to 7FFFh is 16 rows, and with the empty first line that makes
    // 17 lines, although the taller window has room for more.
    Type("GotoAddress", QStringLiteral("7F00"));
    const QStringList last = ViewLines();
    EXPECT_TRUE(last[1].startsWith(QStringLiteral("007F00|")));
    EXPECT_EQ(last.size(), 17) << "no rows past the buffer's end";
}

TEST_F(WindowToolsTest, GoToShowsThePageOfTheAddressInBufferAndDeviceViews) {
    CloseWindow();
    chip = "27C080";
    OpenWindow();
    ChooseDevice(QStringLiteral("Eprom 27C080"));
    Load("image.bin", Pattern(1048576));
    // The buffer holds 1048576 bytes, so FFFFFh is the last address and 100000h the first one
    // refused. An address divided by 256 gives the page: 12345h is on page 123h. The cases also
    // cover the 0x prefix, the h suffix and small letters.
    struct Case {
        const char* typed;
        int page;  // -1: the view stays where it was
        const char* answer;
    };
    const Case cases[] = {
        {"F0000", 0xF00, ""},
        {"0x12345", 0x123, ""},
        {"fffffh", 0xFFF, ""},
        {"100000", -1, "100000h is past the end (FFFFFh)"},
        {"12G4", -1, "Type a hex address, such as F0000"},
    };
    for (const Case& c : cases) {
        // Starts each case from page 7, so a refused address has a known page to stay on and no
        // case can pass on the page the one before it reached.
        window->Forward([this] { program->form.VScroll1.SetValue(7); });
        Type("GotoAddress", QString::fromLatin1(c.typed));
        const int page = c.page < 0 ? 7 : c.page;
        EXPECT_EQ(program->form.VScroll1.Value(), page) << c.typed;
        EXPECT_EQ(Answer(), QString::fromLatin1(c.answer)) << c.typed;
        EXPECT_TRUE(ViewLines()[1].startsWith(
            QStringLiteral("%1|").arg(page * 256, 6, 16, QLatin1Char('0')).toUpper()))
            << c.typed;
    }
    // In the device view the page is read from the chip.
    Trigger("menuDisplayCode");
    // The last refused case left the view on page 7, so arriving at F00h is the work of this
    // entry.
    Type("GotoAddress", QStringLiteral("F0000"));
    EXPECT_EQ(program->form.VScroll1.Value(), 0xF00);
    EXPECT_TRUE(
        Find<QPlainTextEdit>("BufferDisplay")->toPlainText().contains(QStringLiteral("0F0000")));
}

TEST_F(WindowToolsTest, CtrlGAndCtrlFTakeTheOperatorToTheFields) {
    // Shortcuts and hasFocus both depend on the window being the active one, which a test cannot
    // leave to the desktop.
    QApplication::setActiveWindow(window.get());
    struct Case {
        Qt::Key key;
        const char* field;
    };
    // The keys go to the window, not to the fields. The second case starts with the focus in
    // GotoAddress, so it has to move it away from another field.
    for (const Case& c : {Case{Qt::Key_G, "GotoAddress"}, Case{Qt::Key_F, "FindText"}}) {
        QTest::keyClick(window.get(), c.key, Qt::ControlModifier);
        EXPECT_TRUE(Find<QLineEdit>(c.field)->hasFocus()) << c.field;
    }
}

TEST_F(WindowToolsTest, FindMovesToThePageOfTheNextMatch) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    // On a background of zeros the marker stands at 1234h and 5678h and nowhere else, so the
    // expected answers are exact.
    std::vector<unsigned char> bytes(32768, 0x00);
    const unsigned char marker[] = {0xCA, 0xFE, 0x00, 0x42};
    for (size_t at : {size_t{0x1234}, size_t{0x5678}})
        std::copy(std::begin(marker), std::end(marker), bytes.begin() + static_cast<long>(at));
    const std::string text = "HELLO";
    // Five bytes from 7FF0h end at 7FF4h, inside the last page, 7Fh.
    std::copy(text.begin(), text.end(), bytes.begin() + 0x7FF0);
    Load("image.bin", bytes);
    struct Case {
        const char* typed;
        int page;
        const char* answer;
    };
    // One after another, as the operator presses Enter.
    const Case cases[] = {
        {"CA FE 00 42", 0x12, "Found at 1234h"},
        {"CA FE 00 42", 0x56, "Found at 5678h"},
        {"cafe0042", 0x12, "Found at 1234h (from the start)"},
        {"HELLO", 0x7F, "Found at 7FF0h"},
        {"\"CAFE\"", 0x7F, "Text not found"},
        {"DE AD", 0x7F, "Bytes not found"},
    };
    // The order of the cases counts, as a search goes on from the last match. The third finds
    // nothing after 5678h and comes round to 1234h; its missing blanks and small letters change
    // nothing. HELLO is no hex and is taken as text, and the quotes make CAFE text as well, which
    // the image does not hold. A failed search stays on page 7Fh.
    for (const Case& c : cases) {
        Type("FindText", QString::fromLatin1(c.typed));
        EXPECT_EQ(program->form.VScroll1.Value(), c.page) << c.typed;
        EXPECT_EQ(Answer(), QString::fromLatin1(c.answer)) << c.typed;
    }
    // The match's row is marked in the view.
    Type("FindText", QStringLiteral("CA FE"));
    // The last match was at 7FF0h, so this search comes round to 1234h, which is in the row of
    // 1230h. One mark is expected: those of the earlier matches must be gone.
    const QList<QTextEdit::ExtraSelection> marks =
        Find<QPlainTextEdit>("BufferDisplay")->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_TRUE(marks[0].cursor.selectedText().startsWith(QStringLiteral("001230|")));
}

TEST_F(WindowToolsTest, ADroppedFileOpensAsCode) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    const std::string file = WriteFile("dropped.bin", Pattern(4096));
    struct Case {
        const char* what;
        QList<QUrl> urls;
        bool accepted;
    };
    const Case cases[] = {
        {"a folder", {QUrl::fromLocalFile(dir.path())}, false},
        {"two files",
         {QUrl::fromLocalFile(QString::fromStdString(file)),
          QUrl::fromLocalFile(QString::fromStdString(file))},
         false},
        {"a web address", {QUrl(QStringLiteral("https://example.com/rom.bin"))}, false},
        {"one file", {QUrl::fromLocalFile(QString::fromStdString(file))}, true},
    };
    // The accepted file comes last: until then CodeLength must stay at the 32768 of the chosen
    // device, and a refused drop that loaded something would show as another length.
    for (const Case& c : cases) {
        QMimeData mime;
        mime.setUrls(c.urls);
        bool accepted = false;
        Drop(&mime, accepted);
        EXPECT_EQ(accepted, c.accepted) << c.what;
        EXPECT_EQ(program->buffers.CodeLength, c.accepted ? 4096 : 32768) << c.what;
    }
    EXPECT_TRUE(Has(LogText(), "File " + file + " - was read into Buffer. 4096 bytes long."));
    EXPECT_EQ(program->buffers.CodeFileName, file);
}

// A file dropped over edits that are not saved asks first; Cancel keeps
// the edits and the buffer.
TEST_F(WindowToolsTest, ADroppedFileOverUnsavedEditsAsksFirst) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    const std::string file = WriteFile("dropped.bin", Pattern(4096));
    // The edit is made in the model and must succeed, or there would be nothing unsaved to ask
    // about.
    ASSERT_TRUE(program->editor.Edits().SetByte(0x20, 0x42));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    platform->answers.push_back(MsgAnswer::Cancel);
    bool accepted = false;
    Drop(&mime, accepted);
    ASSERT_FALSE(platform->boxes.empty());
    EXPECT_EQ(platform->boxes.back().title, "Unsaved Changes");
    // Loading the file would have set the length to 4096 and byte 20h to A0h (32 * 13 = 416, cut
    // to eight bits), so 32768 and 42h show that nothing was read.
    EXPECT_EQ(program->buffers.CodeLength, 32768);
    EXPECT_EQ(program->buffers.CodeBuffer[0x20], 0x42);
    EXPECT_TRUE(program->editor.Edits().Modified());
}

TEST_F(WindowToolsTest, AFileOnTheCommandLineOpensAtStart) {
    const std::string file = WriteFile("start.bin", Pattern(2048));
    // The fixture's window is already open, and a start file counts when a window opens, so it is
    // closed and opened again with the file set.
    CloseWindow();
    startFile = file;
    OpenWindow();
    EXPECT_EQ(program->buffers.CodeLength, 2048);
    EXPECT_TRUE(Has(LogText(), "File " + file + " - was read into Buffer. 2048 bytes long."));
    // A file that is not there is reported as Open Code reports it.
    CloseWindow();
    startFile = Path("missing.bin");
    OpenWindow();
    EXPECT_EQ(program->buffers.CodeFileName, "");
    EXPECT_TRUE(Has(LogText(), "missing.bin could not be read"));
}

// The file entries of the Recent Files menu, without its separator and
// "Clear list".
QList<QAction*> RecentEntries(const QMenu* recent) {
    // File entries carry their path as the action's data; the separator and the clear entry carry
    // none. The actions stay the menu's own, so callers ask again after a pick instead of keeping
    // an old list.
    QList<QAction*> files;
    for (QAction* a : recent->actions())
        if (!a->data().toString().isEmpty())
            files << a;
    return files;
}

TEST_F(WindowToolsTest, RecentFilesSurviveARestartNewestFirst) {
    std::vector<std::string> files;
    // The sizes run from 256 to 265, so CodeLength alone tells which file was opened.
    for (int i = 0; i < 10; ++i)
        files.push_back(WriteFile("f" + std::to_string(i) + ".bin", Pattern(256 + i)));
    for (const std::string& f : files)
        Open(f);
    CloseWindow();
    OpenWindow();
    QMenu* recent = Find<QMenu>("mnuFileRecent");
    ASSERT_NE(recent, nullptr);
    const QList<QAction*> entries = RecentEntries(recent);
    // Must hold before the loop indexes eight entries. Of ten files opened, f9 is first and f2
    // last; f0 and f1 have dropped out.
    ASSERT_EQ(entries.size(), 8) << "the last eight only";
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(entries[i]->data().toString().toStdString(), files[static_cast<size_t>(9 - i)])
            << i;
    // Picking one opens it and moves it to the top.
    entries[3]->trigger();
    // Entry 3 is file 9 - 3 = 6, which is 262 bytes long.
    EXPECT_EQ(program->buffers.CodeFileName, files[6]);
    EXPECT_EQ(program->buffers.CodeLength, 256 + 6);
    EXPECT_EQ(RecentEntries(recent).front()->data().toString().toStdString(), files[6]);
    // Still eight: the picked file moved up and did not get a second entry.
    EXPECT_EQ(RecentEntries(recent).size(), 8);
    // One that has gone since is taken off the list.
    std::remove(files[9].c_str());
    // With f6 moved to the top, f9 is now at index 1, and it is the file just deleted. The pick
    // must take it off the list and leave f6 in the buffer.
    RecentEntries(recent)[1]->trigger();
    EXPECT_EQ(RecentEntries(recent).size(), 7);
    EXPECT_EQ(program->buffers.CodeFileName, files[6]);
}

TEST_F(WindowToolsTest, ClearListEmptiesRecentFilesForGood) {
    Open(WriteFile("a.bin", Pattern(256)));
    Open(WriteFile("b.bin", Pattern(512)));
    QMenu* recent = Find<QMenu>("mnuFileRecent");
    ASSERT_EQ(RecentEntries(recent).size(), 2);
    Trigger("mnuFileRecentClear");
    EXPECT_TRUE(RecentEntries(recent).isEmpty());
    EXPECT_FALSE(recent->menuAction()->isEnabled());
    // Opening the window again reads the list anew, so entries cleared from the menu but not from
    // the store would come back here.
    CloseWindow();
    OpenWindow();
    EXPECT_TRUE(RecentEntries(Find<QMenu>("mnuFileRecent")).isEmpty()) << "cleared in the store";
}

TEST_F(WindowToolsTest, ShortcutsRunTheirMenuEntries) {
    // Saving and the device commands are disabled until a device is chosen, and a disabled action
    // does not answer its shortcut.
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    Load("image.bin", Pattern(32768));
    QApplication::setActiveWindow(window.get());
    struct Case {
        const char* action;
        QKeyCombination keys;
    };
    const Case cases[] = {
        {"mnuFileOpenCode", Qt::CTRL | Qt::Key_O}, {"mnuFileSaveCode", Qt::CTRL | Qt::Key_S},
        {"menuReadCode", Qt::CTRL | Qt::Key_R},    {"menuProgramCode", Qt::CTRL | Qt::Key_P},
        {"menuVerifyCode", Qt::CTRL | Qt::Key_E},  {"menuTestHardware", Qt::Key_F5},
        {"mnuHelpContents", Qt::Key_F1},
    };
    for (const Case& c : cases) {
        auto* action = Find<QAction>(c.action);
        ASSERT_NE(action, nullptr) << c.action;
        // Counts the action's signal, so it does not matter what the command then does. A key
        // shared by two entries would be ambiguous and trigger neither, giving 0.
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keyClick(window.get(), c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_EQ(triggered.count(), 1) << c.action;
    }
}

TEST_F(WindowToolsTest, TheSliderReportsOnceADragOrOnceAKey) {
    auto* slider = Find<QSlider>("Slider1");
    ASSERT_NE(slider, nullptr);
    const std::string line = "Program Speed Slider set to: ";
    // A drag from 18 to 5: the handle passes every position on the way.
    program->form.SystemLog.SetText("");
    // Cleared along with the log, so that the counts below start from zero.
    platform->sounds.clear();
    slider->setSliderDown(true);
    // Thirteen positions, 17 down to 5; a report for each would give thirteen lines and sounds.
    for (int v = 17; v >= 5; --v)
        slider->setSliderPosition(v);
    EXPECT_EQ(Count(LogMessagesOf(LogText()), line), 0) << "nothing while dragging";
    slider->setSliderDown(false);
    // The whole log is compared, so a second report or a stray line fails as well.
    EXPECT_EQ(LogMessagesOf(LogText()), std::vector<std::string>{line + "5"});
    EXPECT_EQ(platform->sounds.size(), 1u);
    EXPECT_EQ(program->form.Slider1.Value(), 5);
    // Each key press is one step, reported as made.
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(LogMessagesOf(LogText()),
              (std::vector<std::string>{line + "5", line + "6", line + "7"}));
    // One sound for the drag and one for each of the two keys.
    EXPECT_EQ(platform->sounds.size(), 3u);
}

TEST_F(WindowToolsTest, TheFileSumsStandBesideItsSize) {
    const std::vector<unsigned char> bytes = Pattern(3000);
    Load("sums.bin", bytes);
    EXPECT_EQ(Find<QLabel>("FileNameCodeSize")->text(), QStringLiteral("(3000)"));
    // The expected text comes from the same functions the program has, over the file's 3000 bytes.
    // This checks that the label shows the sums of the file, not that the sums are computed
    // rightly.
    EXPECT_EQ(Find<QLabel>("FileNameCodeSums")->text().toStdString(),
              ImageSumsText(ComputeImageSums(bytes.data(), bytes.size())));
}

}  // namespace
}  // namespace voltrix::gui::test
