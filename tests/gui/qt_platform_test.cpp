// The pieces of the window's platform that need no window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPalette>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "buffers/load_file_formats.h"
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
        // The code-file dialogs show these entries letter for letter; the
        // first, which the dialog opens with, takes every code file.
        {voltrix::kCodeFileFilter,
         "All code files (*.bin *.rom *.hex *.ihx *.mcs *.s19 *.s28 *.s37 *.srec *.mot);;"
         "Binary files (*.bin *.rom);;Intel HEX (*.hex *.ihx *.mcs);;"
         "Motorola S-record (*.s19 *.s28 *.s37 *.srec *.mot);;All Files (*)"},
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

TEST(WindowOptionsTest, CommandLineNamesTheBoardAndAFile) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string boardText, chip, socket;
        size_t faults;
        std::string file;
        bool help, version;
        bool fast = false;
    };
    const Case cases[] = {
        {{}, true, "", "", "", 0, "", false, false},
        {{"--fast", "rom.bin"}, true, "", "", "", 0, "rom.bin", false, false, true},
        {{"--board", "virtual:6", "--chip", "27C256", "--socket", "s.bin"},
         true,
         "virtual:6",
         "27C256",
         "s.bin",
         0,
         "",
         false,
         false},
        {{"--fault", "empty", "--fault", "stuck:1"}, true, "", "", "", 2, "", false, false},
        {{"--board=virtual", "rom.bin"}, true, "virtual", "", "", 0, "rom.bin", false, false},
        {{"rom.bin", "--chip", "27C080"}, true, "", "27C080", "", 0, "rom.bin", false, false},
        {{"--help"}, true, "", "", "", 0, "", true, false},
        {{"-h"}, true, "", "", "", 0, "", true, false},
        {{"--version"}, true, "", "", "", 0, "", false, true},
        {{"a.bin", "b.bin"}, false, "", "", "", 0, "", false, false},
        {{"--board"}, false, "", "", "", 0, "", false, false},
        {{"--bogus"}, false, "", "", "", 0, "", false, false},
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
        EXPECT_EQ(o.file, c.file) << what;
        EXPECT_EQ(o.help, c.help) << what;
        EXPECT_EQ(o.version, c.version) << what;
        EXPECT_EQ(o.fast, c.fast) << what;
    }
}

TEST(WindowOptionsTest, TheToolkitsOwnOptionsAreLeftToIt) {
    using Args = std::vector<std::string>;
    struct Case {
        Args args, kept;
    };
    const Case cases[] = {
        {{"-platform", "offscreen", "rom.bin"}, {"rom.bin"}},
        {{"--style=fusion", "-reverse", "--chip", "27C256"}, {"--chip", "27C256"}},
        {{"--board", "virtual", "-", "--"}, {"--board", "virtual", "-", "--"}},
        {{"-stylesheet", "a.qss", "--platformish"}, {"--platformish"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithoutToolkitOptions(c.args), c.kept) << c.args.front();
}

// --help and --version answer on a machine without any display, and so
// does a mistyped command line.
TEST(WindowOptionsTest, HelpAndVersionNeedNoDisplay) {
    struct Case {
        const char* option;
        int status;
        QString expected;  // on stdout for status 0, else on stderr
    };
    const Case cases[] = {
        {"--help", 0, QStringLiteral("--board <BOARD>")},
        {"--version", 0, QStringLiteral("voltrix ") + QString::fromLatin1(VOLTRIX_VERSION) + '\n'},
        {"--bogus", 2, QStringLiteral("voltrix: Unknown option 'bogus'.")},
    };
    for (const Case& c : cases) {
        QProcess voltrix;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        voltrix.setProcessEnvironment(env);
        voltrix.start(QStringLiteral(VOLTRIX_BIN_DIR "/voltrix"), {QString::fromLatin1(c.option)});
        ASSERT_TRUE(voltrix.waitForFinished(20000)) << c.option;
        EXPECT_EQ(voltrix.exitStatus(), QProcess::NormalExit) << c.option;
        EXPECT_EQ(voltrix.exitCode(), c.status) << c.option;
        const QString out = QString::fromUtf8(c.status == 0 ? voltrix.readAllStandardOutput()
                                                            : voltrix.readAllStandardError());
        EXPECT_TRUE(out.contains(c.expected)) << c.option << ": " << out.toStdString();
    }
}

}  // namespace
}  // namespace voltrix::gui::test
