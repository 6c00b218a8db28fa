#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "base/buffer_state.h"
#include "base/context.h"
#include "base/os/os_paths.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "buffers/binary_files.h"
#include "buffers/buffer_commands.h"
#include "buffers/buffer_editor.h"
#include "buffers/buffer_screen.h"
#include "buffers/checksums.h"
#include "buffers/hex_view.h"
#include "buffers/image_report.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "hardware/timing.h"
#include "support/fake_platform.h"
#include "support/log_only_reporter.h"
#include "support/quiet_board_display.h"
#include "support/recording_port.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

namespace fs = std::filesystem;

// The file caption names a loaded file in upper case where the file system
// takes names without regard to case.
std::string CaptionOf(std::string path) {
    if (os::PathsIgnoreCase())
        for (char& c : path)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return path;
}

// Every call the buffers make on their screen, as one line each.
class RecordingScreen final : public BufferScreen {
  public:
    int PageScrollValue() const override { return scroll; }
    void SetPageScrollMax(int max) override { calls.push_back("max " + std::to_string(max)); }
    std::string PageText() const override {
        calls.push_back("page?");
        return page;
    }
    void ShowPageText(std::string text) override {
        page = std::move(text);
        calls.push_back("page");
    }
    void ShowPageCaption(const std::string& caption) override {
        calls.push_back("caption " + caption);
    }
    void ShowStatus(const std::string& text) override { calls.push_back("status " + text); }
    void CodeFileNamed(const std::string& caption) override {
        calls.push_back("code file " + caption);
    }
    void DataFileNamed(const std::string& caption) override {
        calls.push_back("data file " + caption);
    }
    void CodeFileLoaded(const CodeFileShown& shown) override {
        calls.push_back("code loaded " + std::to_string(shown.length) + " " + shown.sums + " " +
                        (shown.deviceSelected ? "device" : "no device") + " " +
                        (shown.codeAndData ? "code+data" : "code"));
    }
    void DataFileLoaded() override { calls.push_back("data loaded"); }
    void CodeSizeChanged(std::int32_t length, const std::string& sums) override {
        calls.push_back("code size " + std::to_string(length) + " " + sums);
    }
    void CodeBufferErased() override { calls.push_back("code erased"); }
    void DataBufferErased() override { calls.push_back("data erased"); }

    int scroll = 0;
    std::string page;
    mutable std::vector<std::string> calls;
};

// The buffers subsystem on its own, without the roof: the context holds no
// window model, and the one the fixture keeps beside it stays as it was made.
class BufferScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The board's address layout, as start-up sets it.
        regs.board.PageSize = 256;
        regs.board.BankSize = 65536;
    }

    void TearDown() override {
        const MainForm fresh;
        EXPECT_EQ(form.BufferDisplay.Text(), fresh.BufferDisplay.Text());
        EXPECT_EQ(form.VScroll1.Max, fresh.VScroll1.Max);
        EXPECT_EQ(form.Frame3.Caption, fresh.Frame3.Caption);
        EXPECT_EQ(form.FileNameCodeText.Caption, fresh.FileNameCodeText.Caption);
        EXPECT_EQ(form.FileNameCodeSize.Caption, fresh.FileNameCodeSize.Caption);
        EXPECT_EQ(form.sbStatusBar.SimpleText, fresh.sbStatusBar.SimpleText);
        EXPECT_EQ(form.Verify_button.Enabled, fresh.Verify_button.Enabled);
        EXPECT_EQ(form.Erase_button.Enabled, fresh.Erase_button.Enabled);
    }

    fs::path WriteFile(const std::string& name, std::size_t size, std::uint8_t value) {
        const fs::path path = dir.path() / name;
        std::ofstream out(path, std::ios::binary);
        out << std::string(size, static_cast<char>(value));
        return path;
    }

    test::TempFolder dir;
    State s;
    BufferState buffers;
    SelectionState selection;
    MainForm form;
    test::FakePlatform platform;
    test::RecordingPort port;
    test::CountProgress progress{5, 10};
    Context ctx{s, port, progress, buffers, selection};
    Timing timing{ctx, platform};
    test::QuietBoardDisplay display;
    Registers regs{ctx, timing, display};
    Addressing addr{ctx, regs};
    test::LogOnlyReporter report;
    RecordingScreen screen;
    DifferenceList verified;
    HexView view{ctx, platform, platform, platform, report, addr, screen};
    BinaryFiles files{ctx, platform, report, view, screen};
    BufferCommands commands{ctx, report, view, screen};
    BufferEditor editor{ctx, platform, platform, report, view, screen, verified, files};
};

TEST_F(BufferScreenTest, ARefusedCodeFileGivesThePageBackAndClearsTheStatus) {
    screen.page = "what was shown";
    const fs::path empty = WriteFile("empty.bin", 0, 0);
    EXPECT_FALSE(files.OpenCodeFile(empty.string()));
    const std::vector<std::string> expected = {
        "page?", "page",    "status Reading Code File " + empty.string() + " into Buffer... Wait",
        "page",  "status ",
    };
    EXPECT_EQ(screen.calls, expected);
    EXPECT_EQ(screen.page, "what was shown");
}

TEST_F(BufferScreenTest, ALoadedCodeFileIsNamedPagedAndOffersItsCommands) {
    struct Case {
        const char* device;  // empty: none selected
        std::size_t size;
        const char* scrollMax;
        const char* selected;
    };
    const Case cases[] = {
        {"", 1000, "max 3", "no device"},
        {"P4", 256, "max 0", "device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        screen.calls.clear();
        selection.DeviceCode = c.device;
        const fs::path file = WriteFile("code.bin", c.size, 0x5A);
        ASSERT_TRUE(files.OpenCodeFile(file.string()));
        std::vector<std::string> shown;
        for (const std::string& call : screen.calls)
            if (call.rfind("page", 0) != 0 && call.rfind("status Reading", 0) != 0)
                shown.push_back(call);
        const std::string sums = ImageSumsText(
            ComputeImageSums(buffers.CodeBuffer.data(), DeviceImageLength(buffers, selection)));
        const std::vector<std::string> expected = {
            "code file " + CaptionOf(file.string()),
            c.scrollMax,
            "status ",
            "code loaded " + std::to_string(c.size) + " " + sums + " " + c.selected + " code",
        };
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(screen.page.substr(0, 10), "\r\n000000| ");
        EXPECT_EQ(progress.Value(), 0);
    }
}

TEST_F(BufferScreenTest, SaveAsNamesTheFileOnlyOnceItIsWritten) {
    buffers.CodeLength = 16;
    platform.saveAnswers = {(dir.path() / "no such folder" / "a.bin").string()};
    EXPECT_FALSE(files.SaveCodeAs());
    for (const std::string& call : screen.calls)
        EXPECT_NE(call.rfind("code file", 0), 0u) << call;

    screen.calls.clear();
    const std::string good = (dir.path() / "a.bin").string();
    platform.saveAnswers = {good};
    EXPECT_TRUE(files.SaveCodeAs());
    EXPECT_EQ(screen.calls.back(), "code file " + good);
    EXPECT_EQ(buffers.CodeFileName, good);
}

TEST_F(BufferScreenTest, EraseAndEditsReportTheirBufferOnTheScreen) {
    commands.EraseCodeBuffer();
    EXPECT_EQ(screen.calls.front(), "code erased");
    screen.calls.clear();
    commands.EraseDataBuffer();
    EXPECT_EQ(screen.calls.front(), "data erased");

    buffers.CodeLength = 512;
    buffers.DisplaySource = PageSource::Buffer;
    screen.calls.clear();
    ASSERT_TRUE(editor.TypeHexDigit(0, true, 0x3));
    const std::string sums = ImageSumsText(
        ComputeImageSums(buffers.CodeBuffer.data(), DeviceImageLength(buffers, selection)));
    const std::vector<std::string> expected = {"max 1", "page", "code size 512 " + sums};
    EXPECT_EQ(screen.calls, expected);
    EXPECT_EQ(screen.page.substr(2, 10), "000000| 3F");
}

}  // namespace
}  // namespace voltrix
