// Pictures of the main window, kept in the build folder for a look by eye:
// after a device choice and a file load, halfway through programming, and
// with the hex view enlarged.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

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

}  // namespace
}  // namespace voltrix::gui::test
