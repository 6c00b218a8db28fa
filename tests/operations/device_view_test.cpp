/*
 * Runs the Display command against a simulated EPROM or EEPROM and checks the page text it leaves
 * in the buffer display. Each test puts a chip in the socket, selects its entry and ticks
 * CheckCode before clicking Display. The scroll bar then picks the 256-byte page, so moving it
 * changes both the addresses and the bytes shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

TEST(DeviceViewTest, ShowsTheChipPageWithItsOwnCharacterSet) {
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert("27C256");
    t.Select("Eprom 27C256");
    chip->Contents()[0] = 0x41;
    chip->Contents()[1] = 0x7E;
    chip->Contents()[2] = 0x22;
    chip->Contents()[3] = 0x20;
    chip->Contents()[0x2FF] = 0x7A;
    t.program.form.CheckCode.Value = 1;
    t.program.deviceCommands.Display_button_Click();

    const std::string& text = t.program.form.BufferDisplay.Text();
    // A row is CR LF plus 62 characters, 64 in all, and 16 rows make a page. 41h, 22h and 20h
    // appear as themselves, while 7Eh and FFh become dots.
    EXPECT_EQ(text.substr(0, 64),
              "\r\n000000| 417E2220 FFFFFFFF FFFFFFFF FFFFFFFF | A.\" ............");
    EXPECT_EQ(text.size(), 16u * 64u);
    EXPECT_EQ(t.program.form.Frame3.Caption, "Device Memory Hex/Ascii Display");
    EXPECT_EQ(t.program.buffers.DisplaySource, PageSource::Device);

    // Scrolling reads the chip again.
    t.program.form.VScroll1.SetValue(2);
    const std::string& page2 = t.program.form.BufferDisplay.Text();
    // Row 15 of page 2 starts at 200h + F0h = 2F0h; the extra 2 skips its CR LF.
    EXPECT_EQ(page2.substr(2 + 15 * 64, 62),
              "0002F0| FFFFFFFF FFFFFFFF FFFFFFFF FFFFFF7A | ...............z");
}

TEST(DeviceViewTest, DisplayFromAnotherPageReadsPageZeroTwice) {
    test::BoardProgram t;
    t.Insert("27C256");
    t.Select("Eprom 27C256");
    t.program.form.CheckCode.Value = 1;
    t.program.buffers.DisplaySource = PageSource::None;
    t.program.form.VScroll1.SetValue(3);
    t.platform.sleeps.clear();
    t.program.deviceCommands.Display_button_Click();
    EXPECT_EQ(std::count(t.platform.sleeps.begin(), t.platform.sleeps.end(), 500), 2);
    EXPECT_EQ(t.program.form.VScroll1.Value(), 0);
    EXPECT_EQ(t.program.form.BufferDisplay.Text().substr(2, 7), "000000|");
}

TEST(DeviceViewTest, PagesPastTheChipShowItsLastPage) {
    // A 64 KB file loaded while the 32 KB X28C256 is selected: the view may
    // be scrolled to page C0h, which the chip does not have.
    test::BoardProgram t;
    t.Insert("X28C256");
    t.Select("Eeprom XICOR X28C256");
    t.LoadCode(test::RandomBytes(65536, 7));
    t.program.form.CheckCode.Value = 1;
    t.program.deviceCommands.Display_button_Click();
    t.program.form.VScroll1.SetMax(255);
    t.program.form.VScroll1.SetValue(0xC0);
    // 32 KB is pages 00h to 7Fh, so C0h falls back to 7Fh.
    EXPECT_EQ(t.program.form.BufferDisplay.Text().substr(2, 7), "007F00|");
    EXPECT_LE(t.program.regs.board.Reg1Value, 0xFF);
}

}  // namespace
}  // namespace voltrix
