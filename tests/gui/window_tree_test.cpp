// The widgets of the main window: names, captions and the states they
// show when the window first appears.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>

#include "gui/window_fixture.h"

namespace voltrix::gui::test {
namespace {

// A menu's entries in order: object names, "-" for a separator, and a
// submenu by its own name.
QStringList Entries(const QMenu* menu) {
    QStringList names;
    for (const QAction* a : menu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

// The five designed menus in their order, with the buffer's Edit menu
// after File.
TEST_F(WindowTest, MenuBarHoldsTheFiveMenusInOrder) {
    QStringList titles, names;
    for (const QAction* a : window->menuBar()->actions()) {
        titles << a->text();
        names << a->objectName();
    }
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Tools", "&Command", "&Setup", "&Help"}));
    EXPECT_EQ(names,
              QStringList({"mnuFile", "mnuEdit", "mnuTools", "menuCommand", "Setup", "mnuHelp"}));
}

TEST_F(WindowTest, EveryMenuHasItsEntriesAndSeparatorsInOrder) {
    struct Case {
        const char* menu;
        QStringList entries;
    };
    const Case cases[] = {
        {"mnuFile",
         {"mnuFileOpenCode", "mnuFileSaveCode", "mnuFileSaveCodeAs", "mnuFileRecent", "-",
          "mnuFileOpenData", "mnuFileSaveData", "mnuFileSaveDataAs", "-", "mnuFileClose",
          "mnuFileExit"}},
        {"mnuEdit",
         {"mnuEditUndo", "mnuEditRedo", "-", "mnuEditCopy", "mnuEditPaste", "-", "mnuEditFill",
          "mnuEditUseAsCode"}},
        {"mnuTools",
         {"mnuToolsOptions", "mnuToolsRange", "-", "mnuToolsCompare", "mnuToolsNextDifference",
          "mnuToolsPreviousDifference"}},
        {"menuCommand",
         {"menuBlankCheck",
          "-",
          "menuProgramCode",
          "menuReadCode",
          "menuVerifyCode",
          "menuAutoProgram",
          "-",
          "menuProgramData",
          "menuReadData",
          "menuVerifyData",
          "-",
          "menuDisplayCode",
          "menuDisplayData",
          "-",
          "menuEraseCode",
          "menuEraseData",
          "menuEraseFlash",
          "-",
          "menuTestHardware",
          "-",
          "menuFlashShowCodeID"}},
        {"Setup",
         {"LoadSetup", "-", "SaveSetup", "-", "ForceVoltrix4", "ForceVoltrix5", "ForceVoltrix6",
          "-"}},
        {"LoadSetup", {"LoadSetup1", "LoadSetup2", "LoadSetup3", "LoadSetup4"}},
        {"SaveSetup", {"SaveSetup1", "SaveSetup2", "SaveSetup3", "SaveSetup4"}},
        {"mnuHelp",
         {"mnuHelpContents", "mnuHelpSearchForHelpOn", "mnuHelpDeviceInfo", "-", "mnuHelpAbout"}},
    };
    for (const Case& c : cases) {
        const QMenu* menu = Find<QMenu>(c.menu);
        ASSERT_NE(menu, nullptr) << c.menu;
        EXPECT_EQ(Entries(menu), c.entries) << c.menu;
    }
}

TEST_F(WindowTest, MenuEntriesShowTheirCaptionsAndFirstStates) {
    struct Case {
        const char* name;
        const char* caption;
        bool enabled;
    };
    const Case cases[] = {
        {"mnuFileOpenCode", "&Open Code...", true},
        {"mnuFileSaveCode", "&Save Code", false},
        {"mnuFileSaveCodeAs", "Save Code &As...", false},
        {"mnuFileOpenData", "Open Data...", false},
        {"mnuFileSaveData", "Save Data", false},
        {"mnuFileSaveDataAs", "Save Data As...", false},
        {"mnuFileClose", "&Close", true},
        {"mnuFileExit", "E&xit", true},
        {"mnuToolsOptions", "&Options...", true},
        {"menuBlankCheck", "Blank Check Device for Erased", false},
        {"menuProgramCode", "Program Device Code", false},
        {"menuReadCode", "Read Device Code", false},
        {"menuVerifyCode", "Verify Device Code", false},
        {"menuProgramData", "Program Device Data", false},
        {"menuReadData", "Read Device Data", false},
        {"menuVerifyData", "Verify Device Data", false},
        {"menuDisplayCode", "Display Device CODE", false},
        {"menuDisplayData", "Display Device DATA", false},
        {"menuEraseCode", "Erase CODE Buffer (\"FF\") ", false},
        {"menuEraseData", "Erase DATA Buffer (\"FF\") ", false},
        {"menuEraseFlash", "Erase Device Flash Memory", false},
        {"menuTestHardware", "Test LPT Ports", true},
        {"menuFlashShowCodeID", "Show Flash Code ID#", false},
        {"LoadSetup", "&Load Setup", true},
        {"LoadSetup1", "Load Setup #&1", false},
        {"LoadSetup4", "Load Setup #&4", false},
        {"SaveSetup", "&Save Setup", true},
        {"SaveSetup1", "Save Setup #&1", true},
        {"SaveSetup4", "Save Setup #&4", true},
        {"ForceVoltrix4", "Force Set VOLTRIX-4", true},
        {"ForceVoltrix5", "Force Set VOLTRIX-5", true},
        {"ForceVoltrix6", "Force Set VOLTRIX-6", true},
        {"mnuHelpContents", "&Contents", true},
        {"mnuHelpSearchForHelpOn", "&Search For Help On...", true},
        {"mnuHelpDeviceInfo", "&Device Information", true},
        {"mnuHelpAbout", "&About ", true},
    };
    for (const Case& c : cases) {
        const QAction* action = nullptr;
        for (QAction* a : window->findChildren<QAction*>(QString::fromLatin1(c.name)))
            if (!a->isSeparator())
                action = a;
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->text().toStdString(), c.caption) << c.name;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.name;
    }
}

TEST_F(WindowTest, ToolbarHasFiveButtonsWithKeysTipsAndIcons) {
    struct Case {
        const char* key;
        const char* tip;
        bool separator;
    };
    const Case cases[] = {
        {"OpenCode", "Open File into Code Buffer", false},
        {"SaveCode", "Save Code Buffer Into File", false},
        {"", "", true},
        {"OpenData", "Open File into Data Buffer", false},
        {"SaveData", "Save Data Buffer into File", false},
    };
    auto* bar = Find<QToolBar>("tbToolBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 5);
    for (int i = 1; i <= 5; ++i) {
        const Case& c = cases[i - 1];
        const QAction* a = bar->actions()[i - 1];
        EXPECT_EQ(a, window->ToolbarAction(i)) << i;
        EXPECT_EQ(a->isSeparator(), c.separator) << i;
        if (c.separator)
            continue;
        EXPECT_EQ(a->objectName().toStdString(), c.key) << i;
        EXPECT_EQ(a->toolTip().toStdString(), c.tip) << i;
        EXPECT_FALSE(a->icon().isNull()) << i;
        // The widget shows what the model says about the button.
        const ToolbarButton& model = program->form.ToolbarButtonAt(i);
        EXPECT_EQ(a->isEnabled(), model.Enabled) << i;
        EXPECT_EQ(a->isVisible(), model.Visible) << i;
    }
    EXPECT_EQ(window->ToolbarAction(1)->isEnabled(), true);
    EXPECT_EQ(window->ToolbarAction(2)->isEnabled(), false);
}

TEST_F(WindowTest, ControlsCarryTheirNamesAndKinds) {
    struct Case {
        const char* name;
        const char* className;
    };
    const Case cases[] = {
        {"frmMain", "QMainWindow"},
        {"Device", "QComboBox"},
        {"PleaseSelect", "QLabel"},
        {"Slider1", "QSlider"},
        {"SpeedLabel", "QLabel"},
        {"ProgressBar1", "QProgressBar"},
        {"sbStatusBar", "QStatusBar"},
        {"SystemLog", "QPlainTextEdit"},
        {"BufferDisplay", "QPlainTextEdit"},
        {"VScroll1", "QScrollBar"},
        {"Show_button", "QPushButton"},
        {"Frame3", "QGroupBox"},
        {"FrameVoltageSelection", "QGroupBox"},
        {"Frame10", "QGroupBox"},
        {"Frame5", "QGroupBox"},
        {"FrameLPT", "QGroupBox"},
        {"FrameHardware", "QGroupBox"},
        {"Voltage_button(0)", "QRadioButton"},
        {"Voltage_button(3)", "QRadioButton"},
        {"HiLow_button(2)", "QRadioButton"},
        {"LPTSelection(2)", "QRadioButton"},
        {"PortSelected", "QLineEdit"},
        {"CheckBlankPriorProgramming", "QCheckBox"},
        {"VerifyAfterProgramming", "QCheckBox"},
        {"EraseBeforeProgramming", "QCheckBox"},
        {"CheckCode", "QCheckBox"},
        {"CheckData", "QCheckBox"},
        {"Read_button", "QPushButton"},
        {"Display_button", "QPushButton"},
        {"Blank_button", "QPushButton"},
        {"Program_button", "QPushButton"},
        {"Verify_button", "QPushButton"},
        {"Erase_button", "QPushButton"},
        {"EraseFlash_button", "QPushButton"},
        {"TestHardware_button", "QPushButton"},
        {"Command1", "QPushButton"},
        {"Error_label", "QLabel"},
        {"Program_label", "QLabel"},
        {"DataFlow_label", "QLabel"},
        {"Ready_label", "QLabel"},
        {"VoltrixHardwareFound", "QLabel"},
        {"FileNameCodeLabel", "QLabel"},
        {"FileNameCodeText", "QLabel"},
        {"FileNameCodeSize", "QLabel"},
        {"FileNameDataLabel", "QLabel"},
        {"FileNameDataText", "QLabel"},
        {"FileNameDataSize", "QLabel"},
    };
    for (const Case& c : cases) {
        const QObject* o = QString::fromLatin1(c.name) == QLatin1String("frmMain")
                               ? window.get()
                               : Find<QObject>(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_TRUE(o->inherits(c.className)) << c.name << " is " << o->metaObject()->className();
    }
}

TEST_F(WindowTest, ControlsShowTheirFirstTexts) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"SpeedLabel", "Program Speed"},
        {"Error_label", "ERROR"},
        {"Program_label", "Program"},
        {"DataFlow_label", "DataFlow"},
        {"Ready_label", "HwReady"},
        {"FileNameCodeLabel", "File Name (Code):"},
        {"FileNameCodeText", "Click To Select a File"},
        {"FileNameCodeSize", "(0 Bytes)"},
    };
    for (const Case& c : cases) {
        const QLabel* l = Find<QLabel>(c.name);
        ASSERT_NE(l, nullptr) << c.name;
        EXPECT_EQ(l->text().toStdString(), c.text) << c.name;
    }
    EXPECT_EQ(Find<QPushButton>("Blank_button")->text(), QStringLiteral("Blank Chk"));
    EXPECT_EQ(Find<QGroupBox>("Frame3")->title().toStdString(), program->form.Frame3.Caption);
    EXPECT_EQ(Find<QComboBox>("Device")->lineEdit()->text(),
              QStringLiteral("Please Select Device on this List"));
    EXPECT_EQ(Find<QComboBox>("Device")->count(), program->form.Device.ListCount());
    const auto* slider = Find<QSlider>("Slider1");
    EXPECT_EQ(slider->maximum(), 20);
    EXPECT_EQ(slider->value(), 18);
    EXPECT_EQ(Find<QPlainTextEdit>("SystemLog")->toolTip(),
              QStringLiteral("Double Click to Save to Voltrix.Log file"));
    EXPECT_TRUE(Find<QPlainTextEdit>("SystemLog")->isReadOnly());
    EXPECT_TRUE(window->windowTitle().startsWith(
        QStringLiteral("VOLTRIX-6 Eprom Programmer - KELVANE Research Inc. - ")));
}

TEST_F(WindowTest, HexViewUsesAFixedPitchFont) {
    const QFontInfo info(Find<QPlainTextEdit>("BufferDisplay")->font());
    EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
}

TEST_F(WindowTest, IndicatorsStartDimmedAndReadableOnTheirPanel) {
    // HwReady is lit: the virtual board answered at start.
    EXPECT_EQ(Find<QLabel>("Ready_label")->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(Qt::white));
    for (const char* name : {"Error_label", "Program_label", "DataFlow_label"}) {
        const QLabel* l = Find<QLabel>(name);
        const QColor text = l->palette().color(QPalette::Active, QPalette::WindowText);
        const QColor back = Find<QWidget>("IndicatorPanel")->palette().color(QPalette::Window);
        EXPECT_NE(text, QColor(Qt::white)) << name;
        // Grey on the dark panel still stands out clearly.
        EXPECT_GT(text.lightness() - back.lightness(), 80) << name;
    }
}

}  // namespace
}  // namespace voltrix::gui::test
