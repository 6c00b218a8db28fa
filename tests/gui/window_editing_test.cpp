// Everyday work in the window: nothing can be clicked into a running
// operation, the code buffer is edited over its hex page, and every byte
// a verify or compare finds different is listed and marked.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>

#include <fstream>
#include <iterator>
#include <map>

#include "base/buffer_state.h"
#include "buffers/load_file_formats.h"
#include "gui/hex_editor.h"
#include "gui/window_fixture.h"
#include "sim/virtual_board.h"
#include "support/log_lines.h"

namespace voltrix::gui::test {
namespace {

// Each byte is eleven times its address plus its page number, cut to eight bits. Address 10h gives
// B0h (16 * 11 = 176) and 21h gives 6Bh (363 - 256 = 107), so the values typed over them below are
// real changes.
std::vector<unsigned char> Pattern(size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 11 + (i >> 8)) & 0xFF);
    return bytes;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Adds typing at a byte, window shortcuts and a look at the marks to the common window fixture.
class WindowEditingTest : public WindowTest {
  protected:
    // The operator puts the caret on a byte's digit or character and types.
    void TypeAt(std::int32_t address, HexSpot::Part part, const QString& keys) {
        // A failed assertion here leaves only this helper. The calling test goes on, without the
        // keys having been typed.
        ASSERT_TRUE(window->Editor()->PlaceCaret({address, part})) << address;
        QTest::keyClicks(View(), keys);
    }
    // Sent to the window and not to the hex view, since these are keys such as Ctrl+Z and F8 that
    // work as shortcuts of the whole window.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(window.get(), static_cast<Qt::Key>(key), mods);
    }
    // The colours of the marks on the view, by the text they cover.
    std::map<QString, QColor> Marks() const {
        // Two marks over the same text share one entry, and the later colour wins. Tests therefore
        // look for a text that tells its byte apart.
        std::map<QString, QColor> marks;
        for (const QTextEdit::ExtraSelection& m : View()->extraSelections())
            marks[m.cursor.selectedText()] = m.format.background().color();
        return marks;
    }
};

// Every control that starts or changes something, and what it reads as:
// to the eye (isEnabled) and to an assistive tool (the accessible state).
struct ControlState {
    bool enabled;
    // Also false when the control has no accessible interface at all, so a check that expects true
    // fails for such a control as well.
    bool accessibleDisabled;
};

// Takes a snapshot of every named visible button, the listed fields and the menu entries. Widgets
// are keyed by object name and menu entries by their menu and text, so a snapshot taken before a
// command can be compared by name with one taken during or after it.
std::map<QString, ControlState> CommandControls(QMainWindow* window) {
    std::map<QString, ControlState> states;
    auto note = [&](QObject* o, bool enabled) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
        states[o->objectName()] = {enabled, a && bool(a->state().disabled)};
    };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // Buttons without a name would all share one empty key, and a hidden button cannot be
        // clicked.
        if (b->objectName().isEmpty() || !b->isVisible())
            continue;
        note(b, b->isEnabled());
    }
    for (const char* name :
         {"Device", "Slider1", "VScroll1", "PortSelected", "GotoAddress", "FindText"}) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (w)
            note(w, w->isEnabled());
    }
    // Menu entries as the menus show them to assistive tools.
    std::function<void(QAccessibleInterface*, const QString&)> walk;
    // Lists only the direct entries of one menu. Submenus need no recursion, because the loop
    // below visits each menu found under the window, nested ones included.
    walk = [&](QAccessibleInterface* menu, const QString& path) {
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* item = menu->child(i);
            if (!item || item->role() == QAccessible::Separator)
                continue;
            const QString name = path + QLatin1Char('/') + item->text(QAccessible::Name);
            // Both fields come from the accessible state here, so for a menu entry they are simply
            // opposites.
            states[name] = {!item->state().disabled, bool(item->state().disabled)};
        }
    };
    walk(QAccessible::queryAccessibleInterface(window->menuBar()), QStringLiteral("menu"));
    for (QMenu* m : window->findChildren<QMenu*>())
        walk(QAccessible::queryAccessibleInterface(m), m->objectName());
    return states;
}

TEST_F(WindowEditingTest, ARunningOperationGreysEveryControlButStopAndTakesNoClick) {
    struct Case {
        const char* what;
        const char* action;
        // False for read and verify, whose results change what can be done next: a finished read,
        // for one, makes Compare available.
        bool leavesTheStates;  // the commands it allows are those of before
    };
    const Case cases[] = {
        {"program", "menuProgramCode", true},
        {"read", "menuReadCode", false},
        {"verify", "menuVerifyCode", false},
        {"blank check", "menuBlankCheck", true},
    };
    for (const Case& c : cases) {
        CloseWindow();
        OpenWindow();
        ChooseDevice(QStringLiteral("Eprom 27C256"));
        Load("image.bin", Pattern(32768));
        const std::map<QString, ControlState> before = CommandControls(window.get());
        // If Read were already grey beforehand, finding it grey during the command would prove
        // nothing.
        ASSERT_TRUE(before.at(QStringLiteral("Read_button")).enabled) << c.what;
        std::map<QString, ControlState> during;
        int refreshes = 0;
        // The log as it stood just before the clicks. The later check looks only at what follows
        // this length, which relies on the log growing at its end.
        std::string logAtClick;
        // Without this, repaints are limited by real time, and a fast machine could reach the
        // snapshot before the window had drawn its greyed controls.
        platform->repaintEveryRefresh = true;
        platform->onRefresh = [&] {
            // One snapshot is taken, at the twentieth refresh, with the command well under way.
            // The count goes up before the test, so a refresh caused by the clicks below sees 21
            // or more and does not enter this part again.
            if (++refreshes != 20)
                return;
            during = CommandControls(window.get());
            // A click on Read mid-operation is no click at all.
            logAtClick = LogText();
            QTest::mouseClick(Find<QPushButton>("Read_button"), Qt::LeftButton);
            QTest::mouseClick(Find<QRadioButton>("Voltage_button(3)"), Qt::LeftButton);
        };
        // Meant for programming, which asks its safety question before it starts.
        platform->answers.push_back(MsgAnswer::Ok);
        Trigger(c.action);
        // The hook refers to locals of this pass through the loop, so it is dropped before they go
        // out of scope.
        platform->onRefresh = nullptr;
        // Stays empty if the command made fewer than 20 refreshes. The loop below would then check
        // nothing and pass.
        ASSERT_FALSE(during.empty()) << c.what << ": no repaint mid-operation";

        int greyed = 0;
        for (const auto& [name, state] : during) {
            if (name == QStringLiteral("Stop_button")) {
                EXPECT_TRUE(state.enabled) << c.what;
                EXPECT_FALSE(state.accessibleDisabled) << c.what;
                continue;
            }
            EXPECT_FALSE(state.enabled) << c.what << ": " << name.toStdString();
            EXPECT_TRUE(state.accessibleDisabled) << c.what << ": " << name.toStdString();
            ++greyed;
        }
        // A lower bound, so that a snapshot which missed most controls cannot pass. New controls
        // may be added without changing it.
        EXPECT_GE(greyed, 39) << c.what;
        // The clicks reached nothing: no read started, the voltage stayed.
        EXPECT_FALSE(Has(LogText().substr(logAtClick.size()), "bytes Read from Device") &&
                     std::string(c.action) != "menuReadCode")
            << c.what;
        EXPECT_FALSE(program->form.Voltage_button[3].Value) << c.what;
        // Afterwards every control shows its model's state again: as before
        // for a command that changes none, and the buttons as the model
        // has them for all.
        const std::map<QString, ControlState> after = CommandControls(window.get());
        // Pairs each button with its model control by pointer, so the model's state is read at the
        // check, after the command has ended.
        const std::pair<const char*, const Control*> buttons[] = {
            {"Read_button", &program->form.Read_button},
            {"Program_button", &program->form.Program_button},
            {"Verify_button", &program->form.Verify_button},
            {"Blank_button", &program->form.Blank_button},
            {"Display_button", &program->form.Display_button},
        };
        for (const auto& [name, model] : buttons)
            EXPECT_EQ(after.at(QString::fromLatin1(name)).enabled, model->Enabled)
                << c.what << ": " << name;
        if (!c.leavesTheStates)
            continue;
        for (const auto& [name, state] : before) {
            // Asserted first, because at() would throw for a control that has disappeared.
            ASSERT_TRUE(after.count(name)) << c.what << ": " << name.toStdString();
            EXPECT_EQ(after.at(name).enabled, state.enabled)
                << c.what << ": " << name.toStdString();
            EXPECT_EQ(after.at(name).accessibleDisabled, state.accessibleDisabled)
                << c.what << ": " << name.toStdString();
        }
    }
}

TEST_F(WindowEditingTest, TypedBytesAreMarkedUndoneRedoneFilledProgrammedAndReadBack) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    Load("image.bin", Pattern(32768));
    const std::string title = window->windowTitle().toStdString();
    ASSERT_FALSE(Has(title, "* "));

    // Two digits over 10h, a character over 21h.
    TypeAt(0x10, HexSpot::High, QStringLiteral("a5"));
    EXPECT_EQ(Buffer(0x10), 0xA5);
    EXPECT_EQ(window->Editor()->CaretSpot()->address, 0x11) << "the caret moves on";
    // Typing in the text column stores the character's own code, so this one key changes the whole
    // byte to 5Ah.
    TypeAt(0x21, HexSpot::Text, QStringLiteral("Z"));
    EXPECT_EQ(Buffer(0x21), 'Z');
    EXPECT_EQ(window->windowTitle().toStdString(), "* " + title);
    // A copy, so the undo steps below do not change what is checked here.
    const std::map<QString, QColor> marks = Marks();
    EXPECT_TRUE(marks.count(QStringLiteral("A5"))) << "the edited byte is marked";
    EXPECT_TRUE(marks.count(QStringLiteral("Z")));

    Key(Qt::Key_Z, Qt::ControlModifier);
    // Undo goes backwards, so the character typed last is the first to go. The two digits of A5
    // are one step: the next undo takes 10h straight back to B0h.
    EXPECT_EQ(Buffer(0x21), Pattern(32768)[0x21]);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Buffer(0x10), Pattern(32768)[0x10]);
    EXPECT_EQ(window->windowTitle().toStdString(), title) << "back to the file";
    // Redo goes forwards again, first the byte at 10h and then the one at 21h.
    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Buffer(0x10), 0xA5);
    EXPECT_EQ(Buffer(0x21), 'Z');

    // Fill: the dialog proposes the whole buffer and FFh.
    platform->fills.push_back({"7F00", "7FFF", "00"});
    Trigger("mnuEditFill");
    // The proposal is recorded before the scripted answer replaces it, so these checks see what
    // the window offered and not 7F00 to 7FFF.
    ASSERT_EQ(platform->fillProposals.size(), 1u);
    EXPECT_EQ(platform->fillProposals[0].start, "0");
    EXPECT_EQ(platform->fillProposals[0].end, "7FFF");
    EXPECT_EQ(platform->fillProposals[0].value, "FF");
    EXPECT_EQ(Buffer(0x7F00), 0x00);
    // The end address belongs to the range. The pattern has 7Fh at 7F00h and 74h at 7FFFh, so a
    // zero at both ends can only come from the fill.
    EXPECT_EQ(Buffer(0x7FFF), 0x00);

    // The chip gets the edited buffer; the question says it is not the file.
    platform->boxes.clear();
    platform->answers.push_back(MsgAnswer::Ok);
    Trigger("menuProgramCode");
    ASSERT_FALSE(platform->boxes.empty());
    EXPECT_TRUE(Has(platform->boxes[0].text, "The buffer differs from the file: "))
        << platform->boxes[0].text;
    ASSERT_TRUE(Has(LogText(), "Programming Device Successfull"));
    EXPECT_EQ(Chip()[0x10], 0xA5);
    EXPECT_EQ(Chip()[0x21], 'Z');
    EXPECT_EQ(Chip()[0x7F80], 0x00);

    // Read back: the header names the chip and its sums; the chip matches.
    Trigger("menuReadCode");
    EXPECT_TRUE(Find<QLabel>("FileNameCodeSums")
                    ->text()
                    .startsWith(QStringLiteral("Read from Eprom 27C256: Sum: ")));
    Trigger("menuVerifyCode");
    EXPECT_TRUE(Has(voltrix::test::LogMessagesOf(LogText()).back(),
                    "Device Contents MATCHES with Buffer Contents"));
    EXPECT_FALSE(Find<QWidget>("DifferencePanel")->isVisible());
}

TEST_F(WindowEditingTest, SaveCodeWritesTheEditsInTheFilesOwnFormat) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    // Intel HEX text under a .bin name: read as HEX, and saved as HEX.
    const std::string hex = ":0400000012345678E8\n:00000001FF\n";
    const std::string path = WriteFile("image.bin", {hex.begin(), hex.end()});
    platform->openFiles.push_back(path);
    Trigger("mnuFileOpenCode");
    // Four data bytes and not the 32 characters of the text: the contents decided the format, not
    // the .bin name.
    ASSERT_EQ(program->buffers.CodeLength, 4);
    TypeAt(2, HexSpot::High, QStringLiteral("9a"));
    Trigger("mnuFileSaveCode");
    std::ifstream in(path);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The record's checksum has to be worked out anew. 04 + 12 + 34 + 9A + 78 is 15Ch, and the
    // byte that brings the low part 5Ch up to 100h is A4h. Before the edit the sum was 118h, which
    // gave E8h.
    EXPECT_TRUE(Has(saved, ":0400000012349A78A4")) << saved;
    EXPECT_FALSE(Has(window->windowTitle().toStdString(), "* ")) << "saved";
}

TEST_F(WindowEditingTest, LeavingWithUnsavedEditsAsksFirst) {
    struct Case {
        const char* what;
        MsgAnswer answer;
        bool closed;
    };
    const Case cases[] = {
        {"Cancel stays", MsgAnswer::Cancel, false},
        {"No leaves without saving", MsgAnswer::No, true},
    };
    for (const Case& c : cases) {
        CloseWindow();
        OpenWindow();
        ChooseDevice(QStringLiteral("Eprom 27C256"));
        Load("image.bin", Pattern(256));
        // A single digit already has to count as an unsaved edit.
        TypeAt(0, HexSpot::High, QStringLiteral("7"));
        platform->boxes.clear();
        platform->answers.push_back(c.answer);
        // Ctrl+Q goes the way File > Exit goes.
        Key(Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(platform->boxes.size(), 1u) << c.what;
        EXPECT_EQ(platform->boxes[0].title, "Unsaved Changes") << c.what;
        EXPECT_EQ(window->isVisible(), !c.closed) << c.what;
        EXPECT_EQ(program->form.Loaded, !c.closed) << c.what;
    }
}

TEST_F(WindowEditingTest, AFailedVerifyListsEveryDifferenceAndTakesTheViewToIt) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    // The chip is left blank and reads as FFh, so only the three bytes changed below can differ.
    std::vector<unsigned char> bytes(32768, 0xFF);
    bytes[0x0012] = 0x00;
    bytes[0x4321] = 0x3C;
    bytes[0x7FFE] = 0x80;
    Load("image.bin", bytes);
    // Repaints in the middle of the walk see the list half filled; the
    // list shown at the end is the whole one.
    platform->repaintEveryRefresh = true;
    Trigger("menuVerifyCode");
    ASSERT_EQ(program->lastCommand.CommandOutcome, Outcome::Failed);
    auto* panel = Find<QWidget>("DifferencePanel");
    auto* list = Find<QTreeWidget>("DifferenceList");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(Find<QLabel>("DifferenceTitle")->text().endsWith(QStringLiteral("3 bytes differ")))
        << Find<QLabel>("DifferenceTitle")->text().toStdString();
    // Asserted before the second entry is used, which would be a null pointer in a shorter list.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const QTreeWidgetItem* second = list->topLevelItem(1);
    EXPECT_EQ(second->text(0), QStringLiteral("004321h"));
    EXPECT_EQ(second->text(1), QStringLiteral("3Ch"));
    EXPECT_EQ(second->text(2), QStringLiteral("FFh"));

    // A click on a line: the page of its byte, the caret on it, its row
    // marked and the byte in the difference colour.
    const QRect line = list->visualItemRect(list->topLevelItem(1));
    // The rectangle of an item is given in the coordinates of the viewport, so the click has to go
    // there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    // The scroll bar counts pages of 256 bytes, so address 4321h is on page 43h.
    EXPECT_EQ(program->form.VScroll1.Value(), 0x43);
    EXPECT_EQ(window->Editor()->CaretSpot()->address, 0x4321);
    EXPECT_TRUE(Marks().count(QStringLiteral("3C")));
    // F8 and Shift+F8 step on and back, wrapping round.
    Key(Qt::Key_F8);
    // From 4321h the next difference is 7FFEh on page 7Fh. One more step wraps to 0012h on page
    // 00h, and the step back wraps to page 7Fh again.
    EXPECT_EQ(program->form.VScroll1.Value(), 0x7F);
    Key(Qt::Key_F8);
    EXPECT_EQ(program->form.VScroll1.Value(), 0x00);
    Key(Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(program->form.VScroll1.Value(), 0x7F);
}

TEST_F(WindowEditingTest, AnEmptySocketDiffersEverywhereAndTheListStaysBounded) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    Load("image.bin", std::vector<unsigned char>(32768, 0x00));
    platform->repaintEveryRefresh = true;
    Trigger("menuVerifyCode");
    auto* list = Find<QTreeWidget>("DifferenceList");
    // The limit holds for the list only. The title still counts all 32768 differences, so the walk
    // must not stop when the list is full.
    EXPECT_EQ(list->topLevelItemCount(), 4096);
    EXPECT_TRUE(Find<QLabel>("DifferenceTitle")
                    ->text()
                    .endsWith(QStringLiteral("32768 bytes differ (the first 4096 listed)")))
        << Find<QLabel>("DifferenceTitle")->text().toStdString();
}

TEST_F(WindowEditingTest, CompareAndUseAsCodeWorkOnTheLastRead) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    EXPECT_FALSE(Find<QAction>("mnuToolsCompare")->isEnabled()) << "nothing read yet";
    // Written straight into the virtual chip, with no programming command, so the code buffer
    // knows nothing of these bytes.
    for (int a : {0x100, 0x101, 0x5000})
        Chip()[static_cast<std::size_t>(a)] = 0x11;
    Trigger("menuReadCode");
    // Loading a file replaces the code buffer but must keep the last read, which Compare needs as
    // its other side. The rest of the chip reads as FFh like this file, which leaves three
    // differences.
    Load("image.bin", std::vector<unsigned char>(32768, 0xFF));
    Trigger("mnuToolsCompare");
    ASSERT_EQ(Find<QTreeWidget>("DifferenceList")->topLevelItemCount(), 3);
    EXPECT_TRUE(Has(LogText(), "differ in 3 of 32768 bytes, the first at 100h"));
    EXPECT_TRUE(Find<QLabel>("DifferenceTitle")
                    ->text()
                    .startsWith(QStringLiteral("Code buffer against the read of Eprom 27C256")));

    Trigger("mnuEditUseAsCode");
    EXPECT_EQ(Buffer(0x5000), 0x11);
    EXPECT_TRUE(Has(window->windowTitle().toStdString(), "* ")) << "edited, not yet saved";
    Trigger("mnuToolsCompare");
    EXPECT_FALSE(Find<QWidget>("DifferencePanel")->isVisible()) << "the same now";
    Key(Qt::Key_Z, Qt::ControlModifier);
    // The whole takeover of the read is one undo step, so a single Ctrl+Z brings the loaded file's
    // FFh back.
    EXPECT_EQ(Buffer(0x5000), 0xFF);
}

TEST_F(WindowEditingTest, GoToMarksTheTargetRow) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    Load("image.bin", Pattern(32768));
    auto* field = Find<QLineEdit>("GotoAddress");
    field->setText(QStringLiteral("1234"));
    QTest::keyClick(field, Qt::Key_Return);
    // The field takes hex digits without a prefix: 1234 is on page 12h, in the row that starts at
    // 1230h.
    EXPECT_EQ(program->form.VScroll1.Value(), 0x12);
    bool rowMarked = false;
    for (const QTextEdit::ExtraSelection& m : View()->extraSelections())
        rowMarked = rowMarked || m.cursor.block().text().startsWith(QStringLiteral("001230|"));
    EXPECT_TRUE(rowMarked);
}

TEST_F(WindowEditingTest, TheFileNameShowsThePathAsItIs) {
    const std::string path = WriteFile("MixedCase-Image.bin", Pattern(256));
    platform->openFiles.push_back(path);
    Trigger("mnuFileOpenCode");
    EXPECT_EQ(Find<QLabel>("FileNameCodeText")->text().toStdString(), path);
}

TEST_F(WindowEditingTest, TheOpenDialogStartsWithEveryCodeFile) {
    // No file is queued, so the dialog counts as cancelled, but its title and filter are recorded
    // all the same.
    Trigger("mnuFileOpenCode");
    ASSERT_EQ(platform->fileDialogs.size(), 1u);
    const QString filters = QtPlatform::QtFilter(platform->fileDialogs[0].second);
    // Qt separates filters with two semicolons, and the first is the one the dialog starts with.
    const QString first = filters.split(QStringLiteral(";;")).front();
    EXPECT_TRUE(first.startsWith(QStringLiteral("All code files (")));
    for (const char* pattern : {"*.bin", "*.hex", "*.mcs", "*.s19", "*.srec"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(pattern))) << pattern;
}

}  // namespace
}  // namespace voltrix::gui::test
