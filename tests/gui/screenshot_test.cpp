// A picture of the main window after a device choice and a file load, kept
// in the build folder for a look by eye.
#include <QApplication>
#include <QPixmap>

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

}  // namespace
}  // namespace voltrix::gui::test
