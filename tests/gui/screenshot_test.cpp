// Pictures of the main window, kept in the build folder for a look by eye:
// after a device choice and a file load, halfway through programming, and
// with the hex view enlarged.
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <QTest>

#include "gui/device_search.h"
#include "gui/hex_editor.h"
#include "gui/window_fixture.h"

namespace voltrix::gui::test {
namespace {

// 32 KB of readable text, so the text column shows something.
std::vector<unsigned char> TextImage() {
    std::vector<unsigned char> bytes(32768);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>("VOLTRIX test image "[i % 19]);
    return bytes;
}

class ScreenshotTest : public WindowTest {
  protected:
    // A 27C256 chosen and a code file of the given bytes opened.
    void Load(const std::vector<unsigned char>& bytes) {
        ChooseDevice(QStringLiteral("Eprom 27C256"));
        platform->openFiles.push_back(WriteFile("image.bin", bytes));
        Trigger("mnuFileOpenCode");
    }
    // Runs a menu entry and grabs the window once its progress bar has
    // reached percent.
    QPixmap GrabMidway(const char* action, int percent) {
        QPixmap shot;
        platform->repaintEveryRefresh = true;
        platform->onRefresh = [&] {
            if (shot.isNull() && Find<QProgressBar>("ProgressBar1")->value() >= percent)
                shot = window->grab();
        };
        platform->answers.push_back(MsgAnswer::Ok);
        Trigger(action);
        platform->onRefresh = nullptr;
        return shot;
    }
    void Save(const QPixmap& shot, const QString& path) {
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(path));
    }
};

TEST_F(ScreenshotTest, ScreenshotAfterDeviceChoiceAndFileLoad) {
    Load(TextImage());
    window->resize(window->size().expandedTo(QSize(1100, 760)));
    QApplication::processEvents();
    Save(window->grab(), QStringLiteral(VOLTRIX_SCREENSHOT));
}

TEST_F(ScreenshotTest, ScreenshotHalfwayThroughProgramming) {
    std::vector<unsigned char> bytes(32768);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 5);
    Load(bytes);
    window->resize(window->size().expandedTo(QSize(1100, 760)));
    QApplication::processEvents();
    Save(GrabMidway("menuProgramCode", 50),
         QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-mid-program.png"));
}

TEST_F(ScreenshotTest, ScreenshotOfAnEnlargedHexView) {
    Load(TextImage());
    window->resize(1400, 1050);
    QApplication::processEvents();
    Save(window->grab(), QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-hex-view.png"));
}

// The buffer after two bytes were typed over and a range filled: the edited
// bytes marked, the title saying the buffer changed.
TEST_F(ScreenshotTest, ScreenshotOfAnEditedBuffer) {
    Load(TextImage());
    window->resize(window->size().expandedTo(QSize(1100, 760)));
    QApplication::processEvents();
    auto* view = Find<QPlainTextEdit>("BufferDisplay");
    ASSERT_TRUE(window->Editor()->PlaceCaret({0x12, HexSpot::High}));
    QTest::keyClicks(view, QStringLiteral("C3A5"));
    ASSERT_TRUE(window->Editor()->PlaceCaret({0x40, HexSpot::Text}));
    QTest::keyClicks(view, QStringLiteral("PATCH"));
    platform->fills.push_back({"80", "9F", "00"});
    Trigger("mnuEditFill");
    QApplication::processEvents();
    Save(window->grab(), QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-edited-buffer.png"));
}

// A verify that failed: every differing byte listed, the view on one of
// them, the differing bytes in red.
TEST_F(ScreenshotTest, ScreenshotOfTheDifferenceList) {
    std::vector<unsigned char> bytes(32768, 0xFF);
    for (size_t i : {0x21u, 0x22u, 0x57u, 0x1234u, 0x4321u, 0x7FFEu})
        bytes[i] = static_cast<unsigned char>(i & 0xFF);
    Load(bytes);
    window->resize(window->size().expandedTo(QSize(1100, 860)));
    Trigger("menuVerifyCode");
    QApplication::processEvents();
    auto* list = Find<QTreeWidget>("DifferenceList");
    ASSERT_NE(list, nullptr);
    list->setCurrentItem(list->topLevelItem(1));
    QApplication::processEvents();
    Save(window->grab(), QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-differences.png"));
}

// The device search with its drop-down open over the list.
TEST_F(ScreenshotTest, ScreenshotOfTheDeviceSearch) {
    window->resize(window->size().expandedTo(QSize(1100, 760)));
    QApplication::processEvents();
    auto* field = Find<QLineEdit>("DeviceSearch");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("29f0"));
    QApplication::processEvents();
    QWidget* popup = window->Search()->Completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    // The drop-down is a window of its own: drawn into the main window's
    // picture where it stands.
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    painter.drawPixmap(window->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    painter.end();
    Save(shot, QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-device-search.png"));
}

// Halfway through a read every control but Stop is greyed.
TEST_F(ScreenshotTest, ScreenshotOfARunningReadWithGreyedControls) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    window->resize(window->size().expandedTo(QSize(1100, 760)));
    QApplication::processEvents();
    Save(GrabMidway("menuReadCode", 60),
         QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-running-read.png"));
}

}  // namespace
}  // namespace voltrix::gui::test
