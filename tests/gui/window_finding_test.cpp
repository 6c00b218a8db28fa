// The window's ways to find and move things: the device search, copy and
// paste over the hex view, Command > Auto, the file in the title bar, and a
// layout that keeps every control clear of the others at the first-run size.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "app/hex_clipboard.h"
#include "gui/device_search.h"
#include "gui/hex_editor.h"
#include "gui/window_fixture.h"
#include "sim/virtual_board.h"

namespace voltrix::gui::test {
namespace {

class WindowFindingTest : public WindowTest {
  protected:
    // Selects the page text from one spot to another, as a drag does.
    void Select(const HexSpot& from, const HexSpot& to) {
        ASSERT_TRUE(window->Editor()->PlaceCaret(from));
        const int anchor = View()->textCursor().position();
        ASSERT_TRUE(window->Editor()->PlaceCaret(to));
        QTextCursor cursor = View()->textCursor();
        const int end = cursor.position() + 1;
        cursor.setPosition(anchor);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        View()->setTextCursor(cursor);
    }
};

// Every visible control of the central area, the leaves of the widget tree
// (a frame's caption is drawn by the frame; its children are the controls).
std::vector<QWidget*> VisibleControls(QWidget* root) {
    std::vector<QWidget*> controls;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->width() <= 0 || w->height() <= 0)
            continue;
        // Parts of a compound control (a list's viewport and header, a line
        // edit's buttons) belong to it.
        const QWidget* parent = w->parentWidget();
        bool part = false;
        for (const QWidget* p = parent; p && p != root; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
                qobject_cast<const QLineEdit*>(p))
                part = true;
        if (part)
            continue;
        bool container = false;
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(root))
                container = true;
        if (container && !qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QComboBox*>(w) &&
            !qobject_cast<QLineEdit*>(w))
            continue;
        controls.push_back(w);
    }
    return controls;
}

QRect InRoot(QWidget* w, QWidget* root) {
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

TEST_F(WindowFindingTest, AtTheFirstRunSizeWithDifferencesListedNoControlOverlapsAnother) {
    // The first start opens the window at the size its layout needs (about
    // 1012x712); the difference list must fit in it, not make it grow.
    const QSize firstRun = window->size();
    EXPECT_LE(firstRun.width(), 1100);
    EXPECT_LE(firstRun.height(), 760);
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    std::vector<unsigned char> bytes(32768, 0xFF);
    for (size_t i = 0; i < 40; ++i)
        bytes[i * 97] = static_cast<unsigned char>(i);
    Load("image.bin", bytes);
    window->resize(firstRun);
    Trigger("menuVerifyCode");
    QApplication::processEvents();
    ASSERT_TRUE(Find<QWidget>("DifferencePanel")->isVisible());
    EXPECT_EQ(window->size(), firstRun);
    window->grab().save(QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-first-run-differences.png"));

    QWidget* root = window->centralWidget();
    const std::vector<QWidget*> controls = VisibleControls(root);
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect a = InRoot(controls[i], root);
        EXPECT_TRUE(root->rect().contains(a)) << controls[i]->objectName().toStdString();
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(a.intersects(InRoot(controls[j], root)))
                << controls[i]->objectName().toStdString() << " ("
                << controls[i]->metaObject()->className() << ") overlaps "
                << controls[j]->objectName().toStdString() << " ("
                << controls[j]->metaObject()->className() << ")";
    }
    // The page's sixteen rows stay readable over the difference list.
    const QFontMetrics m(View()->font());
    EXPECT_GE(View()->viewport()->height(), m.lineSpacing() * 17);
}

TEST_F(WindowFindingTest, TheSearchFieldKeepsTheDevicesThatHoldTheTextAndSelectsOne) {
    auto* field = Find<QLineEdit>("DeviceSearch");
    auto* list = Find<QComboBox>("Device");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(list, nullptr);
    auto* rows = qobject_cast<QListView*>(list->view());
    ASSERT_NE(rows, nullptr);
    DeviceSearch* search = window->Search();

    struct Case {
        QString typed;
        QString mustHold;  // every kept name holds it, blanks and case aside
    };
    const Case cases[] = {{"29f0", "29F0"}, {"am 29", "AM29"}, {"24c", "24C"}, {"zz99", ""}};
    for (const Case& c : cases) {
        field->clear();
        field->setFocus();
        QTest::keyClicks(field, c.typed);
        int kept = 0;
        for (int i = 0; i < list->count(); ++i) {
            const QString name = list->itemText(i).remove(' ').toUpper();
            const bool holds = !c.mustHold.isEmpty() && name.contains(c.mustHold);
            EXPECT_EQ(rows->isRowHidden(i), !holds) << c.typed.toStdString() << " row " << i;
            kept += holds ? 1 : 0;
        }
        EXPECT_EQ(static_cast<int>(search->Matches().size()), kept) << c.typed.toStdString();
        EXPECT_EQ(search->Completer()->popup()->isVisible(), kept > 0) << c.typed.toStdString();
        EXPECT_EQ(search->Completer()->completionCount(), kept) << c.typed.toStdString();
    }

    // The drop-down's line chosen with the keys selects its device.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("27c512"));
    ASSERT_EQ(search->Matches().size(), 1u);
    QAbstractItemView* popup = search->Completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(program->form.Device.ListIndex(), search->Matches().front());
    EXPECT_EQ(list->currentText().trimmed(), QStringLiteral("Eprom 27C512"));

    // Enter in the field, with the drop-down closed, takes the first kept.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("X28C"));
    search->Completer()->popup()->hide();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(list->currentText().trimmed(), QStringLiteral("Eeprom XICOR X28C256"));

    // Emptied, the field gives the whole list back.
    field->clear();
    for (int i = 0; i < list->count(); ++i)
        EXPECT_FALSE(rows->isRowHidden(i)) << i;
}

TEST_F(WindowFindingTest, CopyAndPasteMoveBytesAsHexTextAndAsRawBytes) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    std::vector<unsigned char> bytes(32768);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    Load("image.bin", bytes);
    QClipboard* clipboard = QApplication::clipboard();

    // Copied: the selected bytes as hex text and as raw bytes; a selection
    // from the text column of one line into the hex of the next covers the
    // addresses between.
    Select({0x1E, HexSpot::Text}, {0x21, HexSpot::Low});
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdString(), "D5 DC E3 EA");
    EXPECT_EQ(clipboard->mimeData()->data(kBytesClipboardType), QByteArray("\xD5\xDC\xE3\xEA", 4));

    // Pasted at the caret as one step; Undo takes all of it back.
    ASSERT_TRUE(window->Editor()->PlaceCaret({0x40, HexSpot::High}));
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Buffer(0x40), 0xD5);
    EXPECT_EQ(Buffer(0x43), 0xEA);
    EXPECT_EQ(Buffer(0x44), bytes[0x44]);
    Trigger("mnuEditUndo");
    EXPECT_EQ(Buffer(0x40), bytes[0x40]);
    EXPECT_EQ(Buffer(0x43), bytes[0x43]);

    // Text from elsewhere: hex bytes over the hex columns, characters over
    // the text column; text that is not hex is refused over the hex.
    struct Case {
        const char* what;
        QString text;
        HexSpot at;
        std::vector<std::uint8_t> expected;  // empty: refused
    };
    const Case cases[] = {
        {"hex text", "de ad\nBE EF", {0x80, HexSpot::High}, {0xDE, 0xAD, 0xBE, 0xEF}},
        {"characters", "Hi!", {0x90, HexSpot::Text}, {'H', 'i', '!'}},
        {"words over the hex", "hello", {0xA0, HexSpot::High}, {}},
    };
    for (const Case& c : cases) {
        clipboard->setText(c.text);
        ASSERT_TRUE(window->Editor()->PlaceCaret(c.at)) << c.what;
        Trigger("mnuEditPaste");
        for (size_t i = 0; i < std::max<size_t>(c.expected.size(), 1); ++i) {
            const auto a = static_cast<std::int32_t>(c.at.address + static_cast<std::int32_t>(i));
            EXPECT_EQ(Buffer(a), c.expected.empty() ? bytes[static_cast<size_t>(a)] : c.expected[i])
                << c.what << " at " << a;
        }
        const QString answer = Find<QLabel>("FindAnswer")->text();
        EXPECT_EQ(answer.isEmpty(), !c.expected.empty()) << c.what << ": " << answer.toStdString();
    }
}

// The view's context menu copies and pastes bytes, as Edit does, not the
// page's text.
TEST_F(WindowFindingTest, TheViewsContextMenuCopiesAndPastesBytes) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    std::vector<unsigned char> bytes(32768, 0x00);
    bytes[0x10] = 0xCA;
    bytes[0x11] = 0xFE;
    Load("image.bin", bytes);
    auto chooseFromMenu = [this](int entry) {
        QTimer::singleShot(0, [entry] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->objectName(), QStringLiteral("BufferDisplayMenu"));
            menu->actions()[entry]->trigger();
            menu->close();
        });
        emit View()->customContextMenuRequested(QPoint(4, 4));
    };
    Select({0x10, HexSpot::High}, {0x11, HexSpot::Low});
    QApplication::clipboard()->clear();
    chooseFromMenu(0);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "CA FE");
    ASSERT_TRUE(window->Editor()->PlaceCaret({0x40, HexSpot::High}));
    chooseFromMenu(1);
    EXPECT_EQ(Buffer(0x40), 0xCA);
    EXPECT_EQ(Buffer(0x41), 0xFE);
}

TEST_F(WindowFindingTest, BytesCopiedFromTheChipsPagePasteIntoTheCodeBufferAsTheyAre) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    Load("image.bin", std::vector<unsigned char>(32768, 0x55));
    const std::vector<std::uint8_t> chipBytes = {0x00, 0x0D, 0x0A, 0x22, 0x7E, 0x80, 0xFF, 0x41};
    std::copy(chipBytes.begin(), chipBytes.end(), Chip().begin() + 0x20);
    Trigger("menuDisplayCode");
    Select({0x20, HexSpot::High}, {0x27, HexSpot::Low});
    ASSERT_TRUE(window->Editor()->Copy());
    // Back on the code buffer's pages, the bytes go in as they were.
    auto* show = Find<QPushButton>("Show_button");
    ASSERT_NE(show, nullptr);
    show->click();
    ASSERT_TRUE(window->Editor()->PlaceCaret({0x100, HexSpot::Text}));
    Trigger("mnuEditPaste");
    for (size_t i = 0; i < chipBytes.size(); ++i)
        EXPECT_EQ(Buffer(0x100 + static_cast<std::int32_t>(i)), chipBytes[i]) << i;
    EXPECT_TRUE(LogText().find("Pasted 8 bytes at 0100h") != std::string::npos) << LogText();
}

// Command > Auto: one question, then erase (where the row has one), blank
// check, program and verify; the first step that fails ends the run.
TEST_F(WindowFindingTest, AutoErasesBlankChecksProgramsAndVerifiesStoppingAtTheFirstFailure) {
    struct Case {
        const char* chip;
        QString device;
        const char* erased;  // the erase's log line; none for a row without one
        bool programmed;     // the file ends up in the chip
        const char* logged;  // the line the run ends with
    };
    const Case cases[] = {
        {"AM29F010", "Flash AMD AM29F010", "Flash Erased Successfully", true,
         "Device Contents MATCHES with Buffer"},
        {"X28C256", "Eeprom XICOR X28C256", "Erasing XICOR 28C256", true,
         "Device Contents MATCHES with Buffer"},
        {"27C256", "Eprom 27C256", nullptr, false, "Device IS NOT BLANK"},
    };
    for (const Case& c : cases) {
        CloseWindow();
        chip = c.chip;
        OpenWindow();
        ChooseDevice(c.device);
        const std::size_t size = Chip().size();
        std::vector<unsigned char> file(size);
        for (std::size_t i = 0; i < size; ++i)
            file[i] = static_cast<unsigned char>(i * 13 + 1);
        Load("image.bin", file);
        // The chip holds an old program.
        for (std::size_t i = 0; i < size; i += 3)
            Chip()[i] = 0x00;
        const std::vector<std::uint8_t> before = Chip();
        const std::size_t boxes = platform->boxes.size();
        platform->answers.push_back(MsgAnswer::Ok);
        Trigger("menuAutoProgram");
        ASSERT_EQ(platform->boxes.size(), boxes + 1) << c.chip;
        EXPECT_EQ(platform->boxes.back().title, "Safety Question") << c.chip;
        if (c.programmed)
            EXPECT_TRUE(std::equal(file.begin(), file.end(), Chip().begin())) << c.chip;
        else
            EXPECT_EQ(Chip(), before) << c.chip;
        EXPECT_TRUE(LogText().find(c.logged) != std::string::npos) << c.chip << "\n" << LogText();
        for (const char* erase : {"Flash Erased Successfully", "Erasing XICOR 28C256"})
            EXPECT_EQ(LogText().find(erase) != std::string::npos,
                      c.erased && std::string(c.erased) == erase)
                << c.chip << "\n"
                << LogText();
        EXPECT_EQ(LogText().find("Programming Device Successfull") != std::string::npos,
                  c.programmed)
            << c.chip << "\n"
            << LogText();
    }
}

// Cancel on Auto's question touches nothing: no erase, no write.
TEST_F(WindowFindingTest, AutoCancelledLeavesTheChipAsItWas) {
    CloseWindow();
    chip = "AM29F010";
    OpenWindow();
    ChooseDevice(QStringLiteral("Flash AMD AM29F010"));
    Load("image.bin", std::vector<unsigned char>(131072, 0x12));
    for (std::size_t i = 0; i < Chip().size(); i += 5)
        Chip()[i] = 0x00;
    const std::vector<std::uint8_t> before = Chip();
    platform->answers.push_back(MsgAnswer::Cancel);
    Trigger("menuAutoProgram");
    EXPECT_EQ(Chip(), before);
    EXPECT_NE(LogText().find("Auto was Canceled by Operator"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("Erased"), std::string::npos) << LogText();
}

TEST_F(WindowFindingTest, ClosingTheDifferenceListClearsItsMarks) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    Trigger("menuReadCode");
    ASSERT_TRUE(window->Editor()->PlaceCaret({0x10, HexSpot::High}));
    QTest::keyClicks(View(), QStringLiteral("00"));
    Trigger("mnuToolsCompare");
    QApplication::processEvents();
    auto* panel = Find<QWidget>("DifferencePanel");
    ASSERT_TRUE(panel->isVisible());
    const auto red = [this] {
        int marks = 0;
        for (const QTextEdit::ExtraSelection& m : View()->extraSelections())
            if (m.format.background().color() == QColor(0xC0, 0x10, 0x10))
                ++marks;
        return marks;
    };
    ASSERT_GT(red(), 0);
    auto* close = Find<QToolButton>("DifferenceClose");
    ASSERT_NE(close, nullptr);
    close->click();
    QApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(red(), 0);
    EXPECT_FALSE(Find<QAction>("mnuToolsNextDifference")->isEnabled());
    // The edit itself stays marked as an edit; only the comparison went.
    EXPECT_EQ(Buffer(0x10), 0x00);
}

// After a failure the progress bar is empty again, whichever operation failed.
TEST_F(WindowFindingTest, AFailedOperationLeavesTheProgressBarEmpty) {
    struct Case {
        const char* what;
        const char* action;
    };
    const Case cases[] = {
        {"verify", "menuVerifyCode"},
        {"blank check", "menuBlankCheck"},
        {"program", "menuProgramCode"},
    };
    for (const Case& c : cases) {
        CloseWindow();
        OpenWindow();
        ChooseDevice(QStringLiteral("Eprom 27C256"));
        std::vector<unsigned char> file(32768, 0xFF);
        for (std::size_t i = 0x6000; i < 0x6100; ++i)
            file[i] = 0xA5;
        Load("image.bin", file);
        // The chip holds 00h over the second half: a blank check fails
        // there, a verify fails, and programming A5h over 00h cannot take.
        for (std::size_t i = 0x4000; i < 0x8000; ++i)
            Chip()[i] = 0x00;
        platform->answers.push_back(MsgAnswer::Ok);
        Trigger(c.action);
        auto* bar = Find<QProgressBar>("ProgressBar1");
        EXPECT_EQ(bar->value(), bar->minimum()) << c.what << "\n" << LogText();
    }
}

TEST_F(WindowFindingTest, TheTitleBarNamesTheCodeFile) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("image.bin")));
    Load("image.bin", std::vector<unsigned char>(32768, 0x12));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("image.bin - VOLTRIX-6")))
        << window->windowTitle().toStdString();
    ASSERT_TRUE(window->Editor()->PlaceCaret({0, HexSpot::High}));
    QTest::keyClicks(View(), QStringLiteral("AB"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("* image.bin - ")))
        << window->windowTitle().toStdString();
    // A read makes the buffer the chip's: no file is named any more.
    platform->answers.push_back(MsgAnswer::No);
    Trigger("menuReadCode");
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("VOLTRIX-6")))
        << window->windowTitle().toStdString();
}

}  // namespace
}  // namespace voltrix::gui::test
