// The pieces of the window's platform that need no window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPalette>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "gui/color_map.h"
#include "gui/help_window.h"
#include "gui/qt_platform.h"
#include "gui/window_options.h"

namespace voltrix::gui::test {
namespace {

TEST(QtPlatformTest, FiltersBecomeQtNameFilters) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    const Case cases[] = {
        // "*.*" must also match files without an extension.
        {"All Files (*.*)|*.*", "All Files (*)"},
        {"Binary (*.bin)|*.bin|All Files (*.*)|*.*", "Binary (*.bin);;All Files (*)"},
        {"Images|*.bin;*.rom", "Images (*.bin *.rom)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtPlatform::QtFilter(c.filter).toStdString(), c.qt) << c.filter;
}

TEST(QtPlatformTest, HelpFileIsTheHtmlBesideTheProgram) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("voltrix5.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QtPlatform p(dir.path().toStdString(), dir.filePath(QStringLiteral("s.conf")).toStdString());
    EXPECT_EQ(p.HelpPath("voltrix5.hlp"), file.fileName().toStdString());
    EXPECT_EQ(p.HelpPath(file.fileName().toStdString()), file.fileName().toStdString());
    EXPECT_EQ(p.HelpPath("other.hlp"), "");
    std::string error;
    EXPECT_FALSE(p.ShowHelp("other.hlp", false, error));
    EXPECT_FALSE(error.empty());
}

TEST(QtPlatformTest, ClockTextsHoldSeconds) {
    QTemporaryDir dir;
    QtPlatform p(dir.path().toStdString(), dir.filePath(QStringLiteral("s.conf")).toStdString());
    const std::string time = p.TimeOfDayText();
    EXPECT_GE(std::count(time.begin(), time.end(), ':'), 2) << time;
    EXPECT_FALSE(p.ShortDateText().empty());
}

TEST(QtPlatformTest, SettingsPersistInTheGivenStore) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("s.conf")).toStdString();
    {
        QtPlatform p(dir.path().toStdString(), path);
        p.SaveSetting("Settings", "MainTop", "1234");
    }
    QtPlatform again(dir.path().toStdString(), path);
    EXPECT_EQ(again.GetSetting("Settings", "MainTop").value_or(""), "1234");
    EXPECT_FALSE(again.GetSetting("Settings", "Nothing").has_value());
}

TEST(HelpWindowTest, SearchListsOnlyTheSectionsHoldingTheWord) {
    HelpWindow help;
    ASSERT_TRUE(help.Open(QStringLiteral(VOLTRIX_BIN_DIR "/voltrix5.html")));
    ASSERT_GT(help.Sections()->count(), 10);
    help.Search(QStringLiteral("VOLTRIX.BUF"));
    QStringList shown;
    for (int i = 0; i < help.Sections()->count(); ++i)
        if (!help.Sections()->item(i)->isHidden())
            shown << help.Sections()->item(i)->text().trimmed();
    EXPECT_EQ(shown, QStringList({"The hex display"}));
    EXPECT_TRUE(help.Browser()->textCursor().hasSelection());
    help.Search(QString());
    for (int i = 0; i < help.Sections()->count(); ++i)
        EXPECT_FALSE(help.Sections()->item(i)->isHidden());
}

TEST(ColorMapTest, StoredColoursMapToQtColours) {
    QPalette palette;
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(4, 5, 6));
    struct Case {
        Color stored;
        QColor qt;
    };
    const Case cases[] = {
        {kWhite, QColor(255, 255, 255)},
        {kYellow, QColor(255, 255, 0)},
        {Rgb(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)},
        {kGrayText, QColor(1, 2, 3)},
        {kButtonFace, QColor(4, 5, 6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToQColor(c.stored, palette), c.qt) << std::hex << c.stored;
}

TEST(WindowOptionsTest, CommandLineNamesTheBoard) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string boardText, chip, socket;
        size_t faults;
    };
    const Case cases[] = {
        {{}, true, "", "", "", 0},
        {{"--board", "virtual:6", "--chip", "27C256", "--socket", "s.bin"},
         true,
         "virtual:6",
         "27C256",
         "s.bin",
         0},
        {{"--fault", "empty", "--fault", "stuck:1"}, true, "", "", "", 2},
        {{"--board"}, false, "", "", "", 0},
        {{"--bogus"}, false, "", "", "", 0},
    };
    for (const Case& c : cases) {
        WindowOptions o;
        std::string error;
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(ParseWindowOptions(c.args, o, error), c.ok) << what;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << what;
            continue;
        }
        EXPECT_EQ(o.board.boardText, c.boardText) << what;
        EXPECT_EQ(o.board.chip, c.chip) << what;
        EXPECT_EQ(o.board.socketFile, c.socket) << what;
        EXPECT_EQ(o.board.faults.size(), c.faults) << what;
    }
}

}  // namespace
}  // namespace voltrix::gui::test
