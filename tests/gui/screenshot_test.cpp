// Pictures of the main window, kept in the build folder for a look by eye:
// after a device choice and a file load, halfway through programming, and
// with the hex view enlarged.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <QTest>

#include "gui/hex_editor.h"
#include "gui/window_fixture.h"

namespace voltrix::gui::test {
namespace {

TEST_F(WindowTest, ScreenshotAfterDeviceChoiceAndFileLoad) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    std::vector<unsigned char> bytes(32768);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>("VOLTRIX test image "[i % 19]);
    platform->openFiles.push_back(WriteFile("image.bin", bytes));
    Trigger("mnuFileOpenCode");
    window->resize(window->size().expandedTo(QSize(1100, 760)));
    QApplication::processEvents();
    const QPixmap shot = window->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(VOLTRIX_SCREENSHOT)));
}

TEST_F(WindowTest, ScreenshotHalfwayThroughProgramming) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    std::vector<unsigned char> bytes(32768);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 5);
    platform->openFiles.push_back(WriteFile("image.bin", bytes));
    Trigger("mnuFileOpenCode");
    window->resize(window->size().expandedTo(QSize(1100, 760)));
    QApplication::processEvents();
    QPixmap shot;
    platform->repaintEveryRefresh = true;
    platform->onRefresh = [&] {
        if (shot.isNull() && Find<QProgressBar>("ProgressBar1")->value() >= 50)
            shot = window->grab();
    };
    platform->answers.push_back(MsgAnswer::Ok);
    Trigger("menuProgramCode");
    platform->onRefresh = nullptr;
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-mid-program.png")));
}

TEST_F(WindowTest, ScreenshotOfAnEnlargedHexView) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    std::vector<unsigned char> bytes(32768);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>("VOLTRIX test image "[i % 19]);
    platform->openFiles.push_back(WriteFile("image.bin", bytes));
    Trigger("mnuFileOpenCode");
    window->resize(1400, 1050);
    QApplication::processEvents();
    const QPixmap shot = window->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-hex-view.png")));
}

// The buffer after two bytes were typed over and a range filled: the edited
// bytes marked, the title saying the buffer changed.
TEST_F(WindowTest, ScreenshotOfAnEditedBuffer) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    std::vector<unsigned char> bytes(32768);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>("VOLTRIX test image "[i % 19]);
    platform->openFiles.push_back(WriteFile("image.bin", bytes));
    Trigger("mnuFileOpenCode");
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
    const QPixmap shot = window->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-edited-buffer.png")));
}

// A verify that failed: every differing byte listed, the view on one of
// them, the differing bytes in red.
TEST_F(WindowTest, ScreenshotOfTheDifferenceList) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    std::vector<unsigned char> bytes(32768, 0xFF);
    for (size_t i : {0x21u, 0x22u, 0x57u, 0x1234u, 0x4321u, 0x7FFEu})
        bytes[i] = static_cast<unsigned char>(i & 0xFF);
    platform->openFiles.push_back(WriteFile("image.bin", bytes));
    Trigger("mnuFileOpenCode");
    window->resize(window->size().expandedTo(QSize(1100, 860)));
    Trigger("menuVerifyCode");
    QApplication::processEvents();
    auto* list = Find<QTreeWidget>("DifferenceList");
    ASSERT_NE(list, nullptr);
    list->setCurrentItem(list->topLevelItem(1));
    QApplication::processEvents();
    const QPixmap shot = window->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-differences.png")));
}

// Halfway through a read every control but Stop is greyed.
TEST_F(WindowTest, ScreenshotOfARunningReadWithGreyedControls) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    window->resize(window->size().expandedTo(QSize(1100, 760)));
    QApplication::processEvents();
    QPixmap shot;
    platform->repaintEveryRefresh = true;
    platform->onRefresh = [&] {
        if (shot.isNull() && Find<QProgressBar>("ProgressBar1")->value() >= 60)
            shot = window->grab();
    };
    Trigger("menuReadCode");
    platform->onRefresh = nullptr;
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(VOLTRIX_SCREENSHOT_DIR "/gui-running-read.png")));
}

}  // namespace
}  // namespace voltrix::gui::test
