#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "support/fake_platform.h"
#include "support/recording_port.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

class ReportingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("voltrix-reporting-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        old_ = fs::current_path();
        fs::current_path(dir_);
        platform.programDirectory = dir_.string();
    }
    void TearDown() override {
        fs::current_path(old_);
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    test::FakePlatform platform;
    test::RecordingPort port;
    Program program{platform, port};
    fs::path dir_, old_;
};

TEST_F(ReportingTest, LogLineIsLineBreakTimeMarkerAndMessage) {
    platform.timeText = "3:07:41 PM";
    program.report.LogMessage("Device Eprom 27C256 was Selected");
    program.report.LogMessage("second");
    EXPECT_EQ(program.form.SystemLog.Text(),
              "\r\n3:07:41 PM>  Device Eprom 27C256 was Selected\r\n3:07:41 PM>  second");
    // The caret follows the newest line.
    EXPECT_EQ(program.form.SystemLog.SelStart,
              static_cast<int>(program.form.SystemLog.Text().size()));
}

TEST_F(ReportingTest, ErrorAlertRaisedTwiceLeavesButtonsDisabledAfterAcknowledge) {
    MainForm& f = program.form;
    f.Program_button.Enabled = true;
    f.Verify_button.Enabled = false;
    f.Read_button.Enabled = true;
    f.Display_button.Enabled = true;

    program.report.RaiseErrorAlert();
    EXPECT_EQ(f.Error_label.ForeColor, kWhite);
    EXPECT_FALSE(f.Program_button.Enabled);

    program.report.RaiseErrorAlert();
    f.Error_label.Click();
    EXPECT_EQ(f.Error_label.ForeColor, kGrayText);
    EXPECT_FALSE(f.Program_button.Enabled);
    EXPECT_FALSE(f.Read_button.Enabled);
    EXPECT_FALSE(f.Display_button.Enabled);
    EXPECT_NE(f.SystemLog.Text().find("Error Alert was Turned Off"), std::string::npos);
}

TEST_F(ReportingTest, AcknowledgeRestoresSavedStatesAndGreyClickDoesNothing) {
    MainForm& f = program.form;
    f.Error_label.Click();
    EXPECT_EQ(f.SystemLog.Text(), "");

    f.Program_button.Enabled = true;
    f.Verify_button.Enabled = true;
    f.Read_button.Enabled = false;
    f.Display_button.Enabled = true;
    f.ProgressBar1.Value = 40;
    program.report.RaiseErrorAlert();
    f.Error_label.Click();
    EXPECT_TRUE(f.Program_button.Enabled);
    EXPECT_TRUE(f.Verify_button.Enabled);
    EXPECT_FALSE(f.Read_button.Enabled);
    EXPECT_TRUE(f.Display_button.Enabled);
    EXPECT_EQ(f.ProgressBar1.Value, 0);
}

TEST_F(ReportingTest, EachSoundPlaysItsOwnFile) {
    const struct {
        Sound sound;
        const char* file;
    } cases[] = {{Sound::Init, "init.wav"},
                 {Sound::Done, "done.wav"},
                 {Sound::Slide, "slide.wav"},
                 {Sound::Ok, "ok.wav"},
                 {Sound::Error, "error.wav"}};
    for (const auto& c : cases) {
        platform.sounds.clear();
        program.report.PlaySoundEvent(c.sound);
        ASSERT_EQ(platform.sounds.size(), 1u) << c.file;
        EXPECT_EQ(platform.sounds[0], dir_.string() + "/" + c.file) << c.file;
    }
}

TEST_F(ReportingTest, LogFileHasHeaderStatCodeAndTheLog) {
    platform.dateText = "12/18/2026";
    platform.timeText = "T";
    program.s.HardwareModel = 6;
    program.report.LogMessage("A");
    const std::string log = program.form.SystemLog.Text();  // "\r\nT>  A"
    double sum = 0;
    for (char c : log)
        sum += static_cast<unsigned char>(c);

    program.form.SystemLog.DblClick();
    const std::string file = ReadFile("VOLTRIX.LOG");
    const std::string expected =
        "VOLTRIX SYSTEM LOG FILE - KELVANE RESEARCH INC. www.kelvane.com\r\n"
        "The following contents are the log from the Voltrix Program\r\n"
        "12/18/2026 T StatCode: " +
        std::to_string(static_cast<int>(sum)) + "  Model: 6 \r\n" + std::string(60, '-') + "\r\n" +
        log + "\r\n";
    EXPECT_EQ(file, expected);
    EXPECT_NE(program.form.SystemLog.Text().find("System Log was Saved to VOLTRIX.LOG file"),
              std::string::npos);
}

TEST_F(ReportingTest, EmptyLogSavesStatCodeZeroAndFinalEmptyLine) {
    platform.dateText = "D";
    platform.timeText = "T";
    program.form.SystemLog.DblClick();
    const std::string file = ReadFile("VOLTRIX.LOG");
    EXPECT_NE(file.find("D T StatCode: 0  Model: 0 \r\n"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 64), std::string(60, '-') + "\r\n\r\n");
}

TEST_F(ReportingTest, LogFileThatCannotBeCreatedIsReportedAndNothingElseChanges) {
    fs::create_directory("VOLTRIX.LOG");  // a directory of that name
    program.report.LogMessage("kept");
    program.form.SystemLog.DblClick();
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_NE(platform.messageBoxes[0].text.find("VOLTRIX.LOG"), std::string::npos);
    const std::string log = program.form.SystemLog.Text();
    EXPECT_NE(log.find("kept"), std::string::npos);
    EXPECT_NE(log.find("could not be saved to VOLTRIX.LOG"), std::string::npos);
    EXPECT_EQ(log.find("was Saved"), std::string::npos);
    EXPECT_TRUE(fs::is_directory("VOLTRIX.LOG"));
}

}  // namespace
}  // namespace voltrix
