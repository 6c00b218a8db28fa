#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/number_text.h"
#include "base/print_format.h"
#include "base/selection_state.h"
#include "buffers/hex_line.h"
#include "buffers/hex_view.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 2;
    }
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(HexLineTest, LineShowsAddressGroupsAndAscii) {
    std::uint8_t bytes[16];
    std::fill(std::begin(bytes), std::end(bytes), std::uint8_t{0xFF});
    bytes[0] = 0x41;
    bytes[1] = 0x42;
    bytes[2] = 0x00;
    bytes[3] = 0x7E;
    std::string line;
    AppendHexLine(line, 0x1F0, bytes, AsciiTableFromPrintable(kPrintableChars));
    EXPECT_EQ(line, "0001F0| 4142007E FFFFFFFF FFFFFFFF FFFFFFFF | AB..............");
    EXPECT_EQ(line.size(), 62u);
}

// The rows a tall window shows past the page run up to the view's end:
// the row that ends exactly there is shown, none after it.
TEST(HexViewTest, ExtraRowsStopAtTheEndOfTheView) {
    BufferState s;
    const struct {
        std::int32_t from;
        int rows;
        std::int32_t end;
        std::size_t shown;
    } cases[] = {
        {0x100, 4, 0x140, 4}, {0x100, 4, 0x130, 3}, {0x100, 4, 0x12F, 2},
        {0x100, 4, 0x100, 0}, {-16, 2, 0x100, 0},
    };
    for (const auto& c : cases) {
        const std::string text = CodeRowsText(s, c.from, c.rows, c.end);
        const std::vector<std::string> lines = SplitCrLf(text);
        EXPECT_EQ(text.empty() ? 0 : lines.size() - 1, c.shown) << c.end;
        if (c.shown > 0) {
            const std::int32_t lastRow = c.from + static_cast<std::int32_t>(c.shown - 1) * 16;
            EXPECT_EQ(lines.back().substr(0, 6), HexText(static_cast<std::uint32_t>(lastRow), 6))
                << c.end;
        }
    }
}

TEST(HexViewTest, AsciiColumnShowsOnlyThePrintableSet) {
    struct Case {
        std::uint8_t byte;
        char shown;
    };
    const Case cases[] = {
        {0x00, '.'}, {0x20, '.'}, {'"', '.'},  {'`', '.'}, {'~', '.'}, {0x7F, '.'},
        {0x80, '.'}, {0xC1, '.'}, {0xFF, '.'}, {'A', 'A'}, {'z', 'z'}, {'\\', '\\'},
        {'|', '|'},  {'{', '{'},  {'}', '}'},  {'0', '0'}, {'<', '<'}, {'\'', '\''},
    };
    test::StartedProgram t;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        t.program.buffers.CodeBuffer[i] = cases[i].byte;
    t.program.view.DisplayCodeMemory();
    const std::vector<std::string> lines = SplitCrLf(t.program.form.BufferDisplay.Text());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string& line = lines[1 + i / 16];
        EXPECT_EQ(line[46 + i % 16], cases[i].shown) << "byte " << int(cases[i].byte);
    }
}

struct CodePageCase {
    const char* device;
    int page;
    const char* firstAddress;
    const char* lastAddress;
};

const CodePageCase kCodePages[] = {
    {"Eprom 2732A", 0, "000000", "0000F0"},
    {"Eprom 2732A", 15, "000F00", "000FF0"},
    {"Eprom 27C080", 4095, "0FFF00", "0FFFF0"},
};

TEST(HexViewTest, CodePageShowsSixteenLinesOfItsPage) {
    for (const CodePageCase& c : kCodePages) {
        SCOPED_TRACE(std::string(c.device) + " page " + std::to_string(c.page));
        test::StartedProgram t;
        t.Select(c.device);
        t.program.buffers.DisplaySource = PageSource::Buffer;
        t.program.form.VScroll1.SetValue(c.page);
        t.program.view.DisplayPageMemory();
        const std::vector<std::string> lines = SplitCrLf(t.program.form.BufferDisplay.Text());
        ASSERT_EQ(lines.size(), 17u);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1].substr(0, 6), c.firstAddress);
        EXPECT_EQ(lines[16].substr(0, 6), c.lastAddress);
        EXPECT_EQ(lines[1], std::string(c.firstAddress) +
                                "| 00000000 00000000 00000000 00000000 | ................");
        EXPECT_EQ(t.program.regs.board.CurrentAddress, c.page * 256);
    }
}

TEST(HexViewTest, ScrollingDoesNothingBeforeAnyBufferIsShown) {
    test::StartedProgram t;
    t.Select("Eprom 27C256");
    const std::string before = t.program.form.BufferDisplay.Text();
    t.program.form.VScroll1.SetValue(5);
    EXPECT_EQ(t.program.form.BufferDisplay.Text(), before);
}

TEST(HexViewTest, DataPageHasTitleBlankLineAndEightLines) {
    test::StartedProgram t;
    t.program.selection.Device = DeviceKey::MicroAT90S2313;  // the only entry with a data area
    t.program.buffers.DataBuffer[0x1F80] = 'Q';
    t.program.view.SetShown(BufferView::Data);
    t.program.form.VScroll1.Max = 63;
    t.program.form.VScroll1.SetValue(63);
    t.program.view.DisplayPageMemory();
    const std::vector<std::string> lines = SplitCrLf(t.program.form.BufferDisplay.Text());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "             *** BUFFER DATA ***");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "001F80| 51000000 00000000 00000000 00000000 | Q...............");
    EXPECT_EQ(lines[9].substr(0, 6), "001FF0");
}

TEST(HexViewTest, ShowButtonSwitchesBetweenCodeAndDataPages) {
    test::StartedProgram t;
    MainForm& f = t.program.form;
    t.program.selection.Device = DeviceKey::MicroAT90S2313;
    t.program.buffers.CodeLength = 1048576;
    f.Show_button.Caption = "Show Data";
    f.VScroll1.SetValue(7);

    struct Step {
        const char* caption;
        const char* frame;
        int scrollMax;
        const char* firstLine;
    };
    const Step steps[] = {
        {"Show Code", "Data Buffer Hex/Ascii Display", 63, "             *** BUFFER DATA ***"},
        {"Show Data", "Code Buffer Hex/Ascii Display", 4095, ""},
        {"Show Code", "Data Buffer Hex/Ascii Display", 63, "             *** BUFFER DATA ***"},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("click " + std::to_string(i + 1));
        t.program.bufferHandlers.Show_button_Click();
        EXPECT_EQ(f.Show_button.Caption, steps[i].caption);
        EXPECT_EQ(f.Frame3.Caption, steps[i].frame);
        EXPECT_EQ(f.VScroll1.Max, steps[i].scrollMax);
        EXPECT_EQ(f.VScroll1.Value(), 0);
        EXPECT_EQ(SplitCrLf(f.BufferDisplay.Text())[0], steps[i].firstLine);
    }
}

TEST(HexViewTest, ADeviceSelectionStartsOnTheCodeAndARefusedEntryKeepsTheView) {
    struct Case {
        const char* entry;
        BufferView after;
    };
    const Case cases[] = {
        {"Eprom 27C256", BufferView::Code},
        {"Eprom 27C512", BufferView::Code},
        {"N/A - Eprom 2716", BufferView::Data},
        {"N/A - uC Atmel AT90S2313 Micro", BufferView::Data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        test::StartedProgram t;
        t.Select("Eprom 27C256");
        t.program.selection.Device = DeviceKey::MicroAT90S2313;
        t.program.form.Show_button.Click();
        ASSERT_EQ(t.program.view.Shown(), BufferView::Data);
        t.Select(c.entry);
        EXPECT_EQ(t.program.view.Shown(), c.after);
    }
}

TEST(HexViewTest, ShowButtonBringsACodeOnlyDeviceBackToTheBuffer) {
    test::StartedProgram t;
    t.Select("Eprom 27C256");
    MainForm& f = t.program.form;
    t.program.buffers.DisplaySource = PageSource::Device;
    f.Frame3.Caption = "Device Memory Hex/Ascii Display";
    f.VScroll1.SetValue(3);
    t.program.bufferHandlers.Show_button_Click();
    EXPECT_EQ(t.program.buffers.DisplaySource, PageSource::Buffer);
    EXPECT_EQ(f.Frame3.Caption, "Code Buffer Hex/Ascii Display");
    EXPECT_EQ(f.VScroll1.Value(), 0);
    EXPECT_EQ(SplitCrLf(f.BufferDisplay.Text())[1].substr(0, 6), "000000");
}

TEST(HexViewTest, DumpFileHasHeaderStatCodeAndThePage) {
    test::TempWorkingDirectory dir;
    test::StartedProgram t;
    t.program.s.HardwareModel = 6;
    t.Select("Eprom 27C256");
    t.program.buffers.DisplaySource = PageSource::Buffer;
    t.program.view.DisplayPageMemory();
    const std::string shown = t.program.form.BufferDisplay.Text();
    t.ClearLog();
    t.platform.sounds.clear();

    t.program.form.BufferDisplay.DblClick();

    double sum = 0;
    for (unsigned char c : shown)
        sum += c;
    const std::string expected =
        "VOLTRIX BUFFER DISPLAY FILE - KELVANE RESEARCH INC. www.kelvane.com\r\n"
        "The following contents are the contents from Buffer DIsplay\r\n" +
        t.platform.dateText + " " + t.platform.timeText +
        " StatCode: " + std::to_string(static_cast<long long>(sum)) + "  Model: 6 \r\n" +
        std::string(60, '-') + "\r\n" + shown + "\r\n";
    EXPECT_EQ(ReadAll(dir.path() / "VOLTRIX.BUF"), expected);
    EXPECT_EQ(t.LogLines(),
              std::vector<std::string>{"Buffer DIsplay was Saved to VOLTRIX.BUF file"});
    EXPECT_EQ(t.platform.sounds, std::vector<std::string>{"./ok.wav"});
}

TEST(HexViewTest, DumpFileThatCannotBeCreatedIsReported) {
    test::TempWorkingDirectory dir;
    std::filesystem::create_directory(dir.path() / "VOLTRIX.BUF");
    test::StartedProgram t;
    t.Select("Eprom 27C256");
    t.ClearLog();
    t.platform.sounds.clear();
    const std::string shown = t.program.form.BufferDisplay.Text();

    t.program.form.BufferDisplay.DblClick();

    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "VOLTRIX.BUF"));
    ASSERT_EQ(t.platform.messageBoxes.size(), 1u);
    EXPECT_NE(t.platform.messageBoxes[0].text.find("VOLTRIX.BUF"), std::string::npos);
    const std::vector<std::string> log = t.LogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("VOLTRIX.BUF"), std::string::npos);
    EXPECT_NE(log[0].find("Is a directory"), std::string::npos) << log[0];
    EXPECT_EQ(t.program.form.BufferDisplay.Text(), shown);
    EXPECT_EQ(t.platform.sounds, std::vector<std::string>{"./error.wav"});
}

TEST(HexViewTest, SeparateWindowShowsCodePageZeroOnce) {
    test::StartedProgram t;
    t.program.buffers.CodeBuffer[0] = 'V';
    Display1Form& w = t.program.form.frmDisplay1;
    w.VScroll1.SetValue(4);
    t.program.form.Command1.PerformClick();
    t.program.form.Command1.PerformClick();
    const std::vector<std::string> lines = SplitCrLf(w.BufferDisplay.Text());
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[1], "000000| 56000000 00000000 00000000 00000000 | V...............");
    EXPECT_EQ(lines[16].substr(0, 6), "0000F0");
    EXPECT_EQ(w.VScroll1.Value(), 0);
    EXPECT_TRUE(w.Visible);
}

TEST(PrintFormatTest, NumbersPrintWithSignBlankAndTrailingBlank) {
    EXPECT_EQ(PrintNumber(123456), " 123456 ");
    EXPECT_EQ(PrintNumber(0), " 0 ");
    EXPECT_EQ(PrintNumber(-5), "-5 ");
    EXPECT_EQ(PrintNumber(1.5), " 1.5 ");
    EXPECT_EQ(StatCode(""), 0);
    EXPECT_EQ(StatCode("\r\nA\xFF"), 13 + 10 + 65 + 255);
}

}  // namespace
}  // namespace voltrix
