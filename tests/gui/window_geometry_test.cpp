// The window's place and size: read from the settings store in twips at
// start, kept in step with the real window, saved at the end.
#include <QApplication>
#include <QLayout>
#include <QScreen>

#include "gui/window_fixture.h"

namespace voltrix::gui::test {
namespace {

// Writes positions and sizes into the settings store, opens or closes the window and compares its
// pixels with the stored twips in both directions. Stored gives -1 for a key that was never saved,
// so a missing value fails the comparison instead of throwing.
int Stored(ScriptedPlatform& p, const char* key) {
    return std::stoi(p.GetSetting("Settings", key).value_or("-1"));
}

TEST_F(WindowTest, StoredGeometryPlacesTheWindowInPixels) {
    CloseWindow();
    OpenWindow({{"Settings", "MainLeft", "1500"},
                {"Settings", "MainTop", "3000"},
                {"Settings", "MainWidth", "30000"},
                {"Settings", "MainHeight", "18000"}});
    // An inch has 1440 twips, so at 96 dots per inch a pixel is 15 twips and 1500 becomes 100
    // pixels. Adding 0.5 before the cut rounds to the nearest.
    const double tpp = 1440.0 / window->screen()->logicalDotsPerInchX();
    EXPECT_EQ(window->pos(), QPoint(int(1500 / tpp + 0.5), int(3000 / tpp + 0.5)));
    EXPECT_EQ(window->size(), QSize(int(30000 / tpp + 0.5), int(18000 / tpp + 0.5)));
}

TEST_F(WindowTest, FirstStartNeverOpensSmallerThanTheLayout) {
    // The defaults are 100 twips wide and 6500 high: far too small.
    const QSize least = window->minimumSizeHint();
    EXPECT_GE(window->width(), least.width());
    EXPECT_GE(window->height(), least.height());
}

TEST_F(WindowTest, ClosingSavesWhereTheWindowWasMoved) {
    window->move(200, 120);
    window->resize(window->width() + 40, window->height() + 20);
    QApplication::processEvents();
    const double tpp = 1440.0 / window->screen()->logicalDotsPerInchX();
    const QSize size = window->size();
    // The size is taken before this call, while the platform stays alive after it and can still be
    // asked for the settings.
    window->close();
    EXPECT_EQ(Stored(*platform, "MainLeft"), int(200 * tpp + 0.5));
    EXPECT_EQ(Stored(*platform, "MainTop"), int(120 * tpp + 0.5));
    EXPECT_EQ(Stored(*platform, "MainWidth"), int(size.width() * tpp + 0.5));
    EXPECT_EQ(Stored(*platform, "MainHeight"), int(size.height() * tpp + 0.5));
}

TEST_F(WindowTest, ClosingWhileMinimizedKeepsTheStoredGeometry) {
    // A value the real window would hardly have, so any save while minimized would show.
    platform->SaveSetting("Settings", "MainLeft", "777");
    window->showMinimized();
    QApplication::processEvents();
    EXPECT_EQ(program->form.State, WindowState::Minimized);
    window->close();
    EXPECT_EQ(Stored(*platform, "MainLeft"), 777);
}

TEST_F(WindowTest, AStoredPlaceOffEveryScreenComesBackOnScreen) {
    CloseWindow();
    OpenWindow({{"Settings", "MainLeft", "-900000"}, {"Settings", "MainTop", "-900000"}});
    // Tests a point slightly inside the corner, since that part must be reachable to drag the
    // window.
    EXPECT_NE(QGuiApplication::screenAt(window->pos() + QPoint(40, 10)), nullptr);
}

}  // namespace
}  // namespace voltrix::gui::test
