// Operator events through the real widgets: each reaches the model and the
// widgets show what it did.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <cstdlib>

#include "app/device_facts.h"
#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "base/stop_request.h"
#include "buffers/load_file_formats.h"
#include "gui/about_dialog.h"
#include "gui/display_window.h"
#include "gui/help_window.h"
#include "gui/window_fixture.h"
#include "operations/stopped_operation.h"
#include "sim/virtual_board.h"

namespace voltrix::gui::test {
namespace {

std::vector<unsigned char> Image(size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7 + (i >> 8)) & 0xFF);
    return bytes;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(WindowTest, ChoosingADeviceFromTheListSelectsIt) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    EXPECT_EQ(program->selection.DeviceCode, "P4");
    EXPECT_EQ(Find<QComboBox>("Device")->lineEdit()->text().trimmed(),
              QStringLiteral("Eprom 27C256"));
    EXPECT_TRUE(Find<QPushButton>("Read_button")->isEnabled());
    EXPECT_TRUE(Find<QAction>("menuReadCode")->isEnabled());
    EXPECT_TRUE(Find<QPlainTextEdit>("SystemLog")
                    ->toPlainText()
                    .contains(QStringLiteral("Device Eprom 27C256 was Selected")));
}

TEST_F(WindowTest, ClickingTheDeviceTextOpensTheListOnceTheClickIsDone) {
    auto* device = Find<QComboBox>("Device");
    QLineEdit* text = device->lineEdit();
    ASSERT_NE(text, nullptr);
    // Opened on the press, the list would take the press's own release as a
    // click outside itself and close at once.
    QTest::mousePress(text, Qt::LeftButton, {}, text->rect().center());
    EXPECT_FALSE(device->view()->isVisible());
    QTest::mouseRelease(text, Qt::LeftButton, {}, text->rect().center());
    EXPECT_TRUE(device->view()->isVisible());
    device->hidePopup();
}

TEST_F(WindowTest, TheControlsStayInPlaceWhenThePromptGoes) {
    auto* device = Find<QComboBox>("Device");
    const QPoint before = device->mapTo(window.get(), QPoint(0, 0));
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    QApplication::processEvents();
    EXPECT_FALSE(Find<QLabel>("PleaseSelect")->isVisible());
    EXPECT_EQ(device->mapTo(window.get(), QPoint(0, 0)), before);
}

TEST_F(WindowTest, ProgramThroughTheMenuAsksTheSafetyQuestionFirst) {
    struct Case {
        const char* what;
        MsgAnswer answer;
        bool programmed;
    };
    const Case cases[] = {
        {"OK programs the chip", MsgAnswer::Ok, true},
        {"Cancel leaves the chip alone", MsgAnswer::Cancel, false},
    };
    for (const Case& c : cases) {
        CloseWindow();
        OpenWindow();
        ChooseDevice(QStringLiteral("Eprom 27C256"));
        platform->openFiles.push_back(WriteFile("image.bin", Image(32768)));
        Trigger("mnuFileOpenCode");
        ASSERT_EQ(program->buffers.CodeLength, 32768) << c.what;

        platform->boxes.clear();
        platform->answers.push_back(c.answer);
        Trigger("menuProgramCode");
        ASSERT_FALSE(platform->boxes.empty()) << c.what;
        const ScriptedPlatform::Box& ask = platform->boxes.front();
        EXPECT_TRUE(Has(ask.text, "Program the Device?\n")) << c.what;
        EXPECT_TRUE(Has(ask.text, "Device: Eprom 27C256")) << c.what;
        EXPECT_TRUE(Has(ask.text, "image.bin")) << c.what;
        EXPECT_TRUE(Has(ask.text, "Size: 32768 bytes")) << c.what;
        EXPECT_EQ(ask.title, "Safety Question") << c.what;
        EXPECT_EQ(ask.buttons, MsgButtons::OkCancel) << c.what;
        EXPECT_EQ(ask.icon, MsgIcon::Question) << c.what;
        EXPECT_EQ(ask.defaultButton, 2) << c.what;
        // The window behind the question already shows the line that led to it.
        EXPECT_TRUE(Has(ask.shownLog, "Programming Button Pressed")) << c.what;
        EXPECT_EQ(Has(LogText(), "Programming Device Successfull"), c.programmed) << c.what;
        EXPECT_EQ(Find<QPlainTextEdit>("SystemLog")
                      ->toPlainText()
                      .contains(QStringLiteral("Programming Device Successfull")),
                  c.programmed)
            << c.what;
    }
}

TEST_F(WindowTest, ClickingTheLitErrorLabelAcknowledgesTheAlert) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    ASSERT_TRUE(Find<QPushButton>("Read_button")->isEnabled());
    program->report.RaiseErrorAlert();
    window->RefreshFromModel();
    auto* error = Find<QLabel>("Error_label");
    auto* readButton = Find<QPushButton>("Read_button");
    EXPECT_EQ(error->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(readButton->isEnabled());

    QTest::mouseClick(error, Qt::LeftButton);
    EXPECT_TRUE(Has(LogText(), "Error Alert was Turned Off"));
    EXPECT_NE(error->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(readButton->isEnabled());

    // A click on the dimmed label does nothing.
    const std::string before = LogText();
    QTest::mouseClick(error, Qt::LeftButton);
    EXPECT_EQ(LogText(), before);
}

// Perceived brightness, 0 to 255.
double Luma(const QColor& c) {
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
}

TEST_F(WindowTest, TheBoardLabelReadsInEveryColour) {
    struct Case {
        const char* what;
        const char* menuEntry;
        QString caption;
    };
    const Case cases[] = {
        {"forced model, pink", "ForceVoltrix5", QStringLiteral("Operator Forced Model 5")},
        {"board found, button text", "menuTestHardware", QStringLiteral("MODEL 6 - PC port 378h")},
    };
    auto* found = Find<QLabel>("VoltrixHardwareFound");
    auto* panel = Find<QWidget>("HardwarePanel");
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        Trigger(c.menuEntry);
        EXPECT_EQ(found->text(), c.caption) << c.what;
        const QColor text = found->palette().color(QPalette::Active, QPalette::WindowText);
        const QColor back = panel->palette().color(QPalette::Window);
        EXPECT_GT(std::abs(Luma(text) - Luma(back)), 100) << c.what;
    }
    // No board at all: yellow on the window face would be unreadable.
    program->form.VoltrixHardwareFound.ForeColor = kYellow;
    window->RefreshFromModel();
    EXPECT_GT(Luma(found->palette().color(QPalette::Active, QPalette::WindowText)) -
                  Luma(panel->palette().color(QPalette::Window)),
              100);
}

TEST_F(WindowTest, ToolbarKeysRunTheirCommandsAndUnknownKeysNothing) {
    struct Case {
        const char* key;
        bool opensDialog;
    };
    const Case cases[] = {{"OpenCode", true}, {"Bogus", false}, {"", false}};
    for (const Case& c : cases) {
        platform->fileDialogs.clear();
        platform->boxes.clear();
        const std::string log = LogText();
        window->ToolbarButtonClick(c.key);
        EXPECT_EQ(!platform->fileDialogs.empty(), c.opensDialog) << c.key;
        if (!c.opensDialog) {
            EXPECT_TRUE(platform->boxes.empty()) << c.key;
            EXPECT_EQ(LogText(), log) << c.key;
        }
    }
}

TEST_F(WindowTest, OpenCodeFromTheToolbarAsksWithTitleAndFilter) {
    window->ToolbarAction(1)->trigger();
    ASSERT_EQ(platform->fileDialogs.size(), 1u);
    EXPECT_EQ(platform->fileDialogs[0].first, "Open Code File");
    EXPECT_EQ(platform->fileDialogs[0].second, voltrix::kCodeFileFilter);
}

TEST_F(WindowTest, AboutShowsTheVersionAndClosesOnOk) {
    QString version;
    bool stillOpenAfterOk = false;
    window->SetAboutOpenedHook([&](QWidget* about) {
        if (auto* l = about->findChild<QLabel*>(QStringLiteral("lblVersion")))
            version = l->text();
        if (auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOK")))
            ok->click();
        stillOpenAfterOk = about->isVisible();
        if (stillOpenAfterOk)
            static_cast<QDialog*>(about)->reject();
    });
    Trigger("mnuHelpAbout");
    EXPECT_EQ(version, QStringLiteral("Version 1.0.29"));
    EXPECT_FALSE(stillOpenAfterOk);
    EXPECT_FALSE(window->AboutOpen());
    EXPECT_FALSE(program->form.frmAbout.Visible);
}

TEST_F(WindowTest, SystemInfoWithoutAToolSaysItIsUnavailable) {
    window->SetAboutOpenedHook([&](QWidget* about) {
        about->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
        static_cast<QDialog*>(about)->reject();
    });
    Trigger("mnuHelpAbout");
    EXPECT_EQ(platform->systemInfoCalls, 1);
    ASSERT_FALSE(platform->boxes.empty());
    EXPECT_EQ(platform->boxes.back().text, "System Information Is Unavailable At This Time");
}

TEST_F(WindowTest, PlainMessageEntriesShowTheirTextAndChangeNothing) {
    struct Case {
        const char* entry;
        const char* text;
    };
    const Case cases[] = {
        {"mnuFileClose", "Add 'mnuFileClose_Click' code."},
        {"mnuToolsOptions", "This menu option is not available."},
    };
    for (const Case& c : cases) {
        platform->boxes.clear();
        const std::string log = LogText();
        Trigger(c.entry);
        ASSERT_EQ(platform->boxes.size(), 1u) << c.entry;
        EXPECT_EQ(platform->boxes[0].text, c.text) << c.entry;
        EXPECT_EQ(LogText(), log) << c.entry;
        EXPECT_TRUE(window->isVisible()) << c.entry;
    }
}

// Help > Device Information shows what info DEVICE prints, for the device
// selected; with none selected it says to select one.
TEST_F(WindowTest, DeviceInformationShowsTheSelectedDevicesFacts) {
    platform->boxes.clear();
    Trigger("mnuHelpDeviceInfo");
    ASSERT_EQ(platform->boxes.size(), 1u);
    EXPECT_TRUE(Has(platform->boxes[0].text, "Select a device first"));
    ChooseDevice(QStringLiteral("Flash AMD AM29F040"));
    platform->boxes.clear();
    const std::string log = LogText();
    Trigger("mnuHelpDeviceInfo");
    ASSERT_EQ(platform->boxes.size(), 1u);
    EXPECT_EQ(platform->boxes[0].title, "Device Information");
    EXPECT_EQ(platform->boxes[0].text,
              DeviceFactsText(GatherDeviceFacts(DeviceKey::FlashAM29F040)));
    EXPECT_TRUE(Has(platform->boxes[0].text, "Sectors:"));
    EXPECT_EQ(LogText(), log);
}

TEST_F(WindowTest, ExitClosesTheWindowAndRunsTheShutdownOnce) {
    Trigger("mnuFileExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(program->form.Loaded);
    EXPECT_TRUE(platform->GetSetting("Settings", "MainLeft").has_value());
}

// Every link of the help file leads to a place in it, and the window's menus
// each have their help: a help file that was not brought up to date shows.
TEST(HelpFileTest, EveryLinkHasItsPlaceAndTheWindowsEntriesAreDescribed) {
    QFile file(QStringLiteral(VOLTRIX_BIN_DIR "/voltrix5.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const QRegularExpression link(QStringLiteral("href=\"#([a-z]+)\""));
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString place = it.next().captured(1);
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(place))) << place.toStdString();
    }
    for (const char* described :
         {"Intel HEX", "S-record", "Fill", "Undo", "Compare", "F8", "Copy", "Paste", "Auto",
          "Search devices", "flash", "Erase before programming"})
        EXPECT_TRUE(html.contains(QLatin1String(described))) << described;
    EXPECT_FALSE(html.contains(QStringLiteral("without any header")));
}

TEST_F(WindowTest, HelpContentsOpensTheHelpWindowAtItsContents) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(VOLTRIX_BIN_DIR "/voltrix5.html"),
                            QString::fromStdString(Path("program/voltrix5.html"))));
    Trigger("mnuHelpContents");
    ASSERT_NE(platform->Help(), nullptr);
    EXPECT_TRUE(platform->Help()->isVisible());
    EXPECT_TRUE(platform->boxes.empty());
    platform->Help()->close();
}

TEST_F(WindowTest, HelpWithoutItsFileSaysThereIsNoHelp) {
    Trigger("mnuHelpSearchForHelpOn");
    ASSERT_EQ(platform->boxes.size(), 1u);
    EXPECT_EQ(platform->boxes[0].text,
              "Unable to display Help Contents. There is no Help associated with this project.");
}

}  // namespace
}  // namespace voltrix::gui::test

namespace voltrix::gui::test {
namespace {

TEST_F(WindowTest, Command1ShowsTheFirstCodePageInTheSecondWindow) {
    ChooseDevice(QStringLiteral("Eprom 27C256"));
    Find<QPushButton>("Command1")->click();
    DisplayWindow* second = window->Display1();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->objectName(), QStringLiteral("frmDisplay1"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Form1"));
    auto* text = second->findChild<QPlainTextEdit*>(QStringLiteral("BufferDisplay"));
    ASSERT_NE(text, nullptr);
    const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 17);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("000000| ")));
    // Closing it unloads the form; a second click brings it back.
    second->close();
    EXPECT_FALSE(program->form.frmDisplay1.Visible);
    Find<QPushButton>("Command1")->click();
    EXPECT_TRUE(second->isVisible());
}

}  // namespace
}  // namespace voltrix::gui::test

namespace voltrix::gui::test {
namespace {

// The program ends with its main window: File > Exit with the help viewer
// open closes the viewer too, and the shutdown runs at once.
TEST_F(WindowTest, ExitWithHelpOpenClosesTheHelpWindowToo) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(VOLTRIX_BIN_DIR "/voltrix5.html"),
                            QString::fromStdString(Path("program/voltrix5.html"))));
    Trigger("mnuHelpContents");
    ASSERT_NE(platform->Help(), nullptr);
    ASSERT_TRUE(platform->Help()->isVisible());
    Trigger("mnuFileExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(platform->Help()->isVisible());
    EXPECT_FALSE(program->form.Loaded);
}

// A close that arrives while a command runs (here while its question is up)
// waits for the command, then closes the window. A signal's stop request
// does the same, and stops the command first.
TEST_F(WindowTest, ACloseDuringACommandIsCarriedOutWhenItEnds) {
    struct Case {
        const char* what;
        bool bySignal;
        const char* lastLine;
    };
    const Case cases[] = {
        {"close", false, "Programming Device Successfull"},
        {"SIGTERM", true, kOperationStoppedMessage},
    };
    for (const Case& c : cases) {
        CloseWindow();
        OpenWindow();
        ChooseDevice(QStringLiteral("Eprom 27C256"));
        platform->openFiles.push_back(WriteFile("image.bin", Image(32768)));
        Trigger("mnuFileOpenCode");
        platform->answers.push_back(MsgAnswer::Ok);
        platform->whileBoxShown = [this, &c] {
            if (c.bySignal) {
                RequestStop(SIGTERM);
                window->CloseOnStopSignal();
            } else {
                window->close();
            }
            EXPECT_TRUE(window->isVisible()) << c.what << ": closed in the middle of a command";
        };
        Trigger("menuProgramCode");
        ClearStopRequest();
        EXPECT_TRUE(Has(LogText(), c.lastLine)) << c.what << LogText();
        EXPECT_FALSE(window->isVisible()) << c.what;
        EXPECT_FALSE(program->form.Loaded) << c.what;
        const auto* virtualBoard = dynamic_cast<const sim::VirtualBoard*>(board->port.get());
        ASSERT_NE(virtualBoard, nullptr);
        EXPECT_EQ(virtualBoard->Latch(0), 0x40) << c.what << ": the board is idle";
    }
}

}  // namespace
}  // namespace voltrix::gui::test
