#include "app/commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "support/fake_platform.h"
#include "support/recording_port.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

// A file dialog that fails the way a broken desktop would.
class ThrowingDialogPlatform : public test::FakePlatform {
  public:
    std::string OpenFileDialog(const std::string& title, const std::string& filter) override {
        FakePlatform::OpenFileDialog(title, filter);
        throw std::runtime_error("dialog failed");
    }
};

class CommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / ("voltrix-commands-" + std::string(info->name()) +
                                               "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        platform.programDirectory = folder_.string();
        program = std::make_unique<Program>(platform, port);
        program->Start();
    }
    void TearDown() override {
        program.reset();
        fs::remove_all(folder_);
    }

    void InstallHelpFile() { std::ofstream(folder_ / "voltrix5.html") << "<html></html>"; }
    std::string HelpPath() const { return (folder_ / "voltrix5.html").string(); }

    MainForm& form() { return program->form; }

    ThrowingDialogPlatform platform;
    test::RecordingPort port;
    std::unique_ptr<Program> program;

  private:
    fs::path folder_;
};

TEST_F(CommandsTest, CloseAndOptionsOnlyShowTheirMessage) {
    struct Case {
        const char* name;
        MenuItem MainForm::*entry;
        const char* text;
    };
    const Case cases[] = {
        {"File > Close", &MainForm::mnuFileClose, "Add 'mnuFileClose_Click' code."},
        {"Tools > Options", &MainForm::mnuToolsOptions, "This menu option is not available."},
    };
    for (const Case& c : cases) {
        const std::string log = form().SystemLog.Text();
        const std::string caption = form().Caption;
        const std::size_t boxes = platform.messageBoxes.size();
        const std::size_t sounds = platform.sounds.size();
        const std::size_t traffic = port.log.size();

        (form().*c.entry).PerformClick();

        ASSERT_EQ(platform.messageBoxes.size(), boxes + 1) << c.name;
        EXPECT_EQ(platform.messageBoxes.back().text, c.text) << c.name;
        EXPECT_EQ(platform.messageBoxes.back().buttons, MsgButtons::Ok) << c.name;
        EXPECT_EQ(form().SystemLog.Text(), log) << c.name;
        EXPECT_EQ(form().Caption, caption) << c.name;
        EXPECT_EQ(platform.sounds.size(), sounds) << c.name;
        EXPECT_EQ(port.log.size(), traffic) << c.name;
    }
}

TEST_F(CommandsTest, ExitAsksTheFrontEndToCloseTheWindow) {
    form().mnuFileExit.PerformClick();  // no front end: nothing to close, no fault
    int closes = 0;
    form().RequestClose = [&] { ++closes; };
    form().mnuFileExit.PerformClick();
    EXPECT_EQ(closes, 1);
}

TEST_F(CommandsTest, ToolbarKeysOutsideTheFourDoNothing) {
    for (const char* key : {"", "opencode", "OpenCode ", "Print", "Separator"}) {
        const std::string log = form().SystemLog.Text();
        program->commands.tbToolBar_ButtonClick(key);
        EXPECT_TRUE(platform.dialogTitles.empty()) << '"' << key << '"';
        EXPECT_TRUE(platform.messageBoxes.empty()) << '"' << key << '"';
        EXPECT_EQ(form().SystemLog.Text(), log) << '"' << key << '"';
    }
}

TEST_F(CommandsTest, AFailureInsideAToolbarHandlerEndsItSilently) {
    // The open dialog throws; the click must end quietly, not reach the loop.
    EXPECT_NO_THROW(program->commands.tbToolBar_ButtonClick("OpenCode"));
    EXPECT_EQ(platform.dialogTitles.size(), 1u);
    EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(CommandsTest, AboutShowsVersionTitleAndTheMakersAddresses) {
    platform.settings["Settings/EmailAddress"] = "bugs@example.org";
    form().mnuHelpAbout.PerformClick();
    const AboutForm& about = form().frmAbout;
    EXPECT_TRUE(about.Visible);
    EXPECT_EQ(about.lblVersion.Caption, "Version 1.0.29");
    EXPECT_EQ(about.lblTitle.Caption, kApplicationTitle);
    EXPECT_EQ(about.lblDescription.Caption,
              "Eprom, Flash and Eeprom memory programming software to be used with VOLTRIX-5 "
              "Hardware board, available at www.kelvane.com");
    EXPECT_EQ(about.lblNotice.Caption,
              "WINDOWS BETA VERSION.   Please report any bugs or suggestions via email to "
              "bugs@example.org");
    EXPECT_EQ(about.lblDisclaimer.Caption.substr(0, 8), "Warning:");

    form().frmAbout.cmdOK.PerformClick();
    EXPECT_FALSE(form().frmAbout.Visible);
}

TEST_F(CommandsTest, SystemInfoSaysWhenNoToolIsThere) {
    for (bool available : {true, false}) {
        platform.messageBoxes.clear();
        platform.systemInfoResult = available;
        form().frmAbout.cmdSysInfo.PerformClick();
        if (available) {
            EXPECT_TRUE(platform.messageBoxes.empty());
        } else {
            ASSERT_EQ(platform.messageBoxes.size(), 1u);
            EXPECT_EQ(platform.messageBoxes[0].text,
                      "System Information Is Unavailable At This Time");
            EXPECT_EQ(platform.messageBoxes[0].buttons, MsgButtons::Ok);
        }
    }
    EXPECT_EQ(platform.systemInfoCalls, 2);
}

TEST_F(CommandsTest, HelpOpensTheHelpFileOrSaysWhyNot) {
    struct Case {
        const char* name;
        MenuItem MainForm::*entry;
        bool installed;
        bool viewerWorks;
        bool search;
        const char* message;  // nullptr: no message box
    };
    const char* kNoHelp =
        "Unable to display Help Contents. There is no Help associated with this project.";
    const Case cases[] = {
        {"contents", &MainForm::mnuHelpContents, true, true, false, nullptr},
        {"search", &MainForm::mnuHelpSearchForHelpOn, true, true, true, nullptr},
        {"contents without file", &MainForm::mnuHelpContents, false, true, false, kNoHelp},
        {"search without file", &MainForm::mnuHelpSearchForHelpOn, false, true, true, kNoHelp},
        {"viewer fails", &MainForm::mnuHelpContents, true, false, false, "no viewer here"},
    };
    for (const Case& c : cases) {
        fs::remove(HelpPath());
        if (c.installed)
            InstallHelpFile();
        platform.helpResult = c.viewerWorks;
        platform.helpError = c.viewerWorks ? "" : "no viewer here";
        platform.helpCalls.clear();
        platform.messageBoxes.clear();

        (form().*c.entry).PerformClick();

        if (c.installed) {
            ASSERT_EQ(platform.helpCalls.size(), 1u) << c.name;
            EXPECT_EQ(platform.helpCalls[0].first, HelpPath()) << c.name;
            EXPECT_EQ(platform.helpCalls[0].second, c.search) << c.name;
        } else {
            EXPECT_TRUE(platform.helpCalls.empty()) << c.name;
        }
        if (!c.message) {
            EXPECT_TRUE(platform.messageBoxes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(platform.messageBoxes.size(), 1u) << c.name;
        EXPECT_EQ(platform.messageBoxes[0].text, c.message) << c.name;
        EXPECT_EQ(platform.messageBoxes[0].buttons, MsgButtons::Ok) << c.name;
        if (!c.installed) {
            EXPECT_EQ(platform.messageBoxes[0].icon, MsgIcon::Information) << c.name;
            EXPECT_EQ(platform.messageBoxes[0].title, form().Caption) << c.name;
        }
    }
}

TEST_F(CommandsTest, WindowTitleCarriesTheMakersWebAddress) {
    platform.settings["Settings/WebAddress"] = "www.example.org";
    SetMainWindowTitle(form(), platform);
    EXPECT_EQ(form().Caption,
              "VOLTRIX-6 Eprom Programmer - KELVANE Research Inc. - www.example.org");
}

}  // namespace
}  // namespace voltrix
