#include <gtest/gtest.h>

#include <string>

#include "base/buffer_state.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

struct EraseCase {
    const char* name;
    std::int16_t code, data;
    bool codeErased, dataErased;
    std::size_t logLines;
};

const EraseCase kEraseCases[] = {
    {"code only", 1, 0, true, false, 1},
    {"data only", 0, 1, false, true, 1},
    {"both, code first", 1, 1, true, true, 2},
    {"neither", 0, 0, false, false, 0},
};

TEST(BufferCommandsTest, EraseBufferFillsTheTickedBuffersWithFF) {
    for (const EraseCase& c : kEraseCases) {
        SCOPED_TRACE(c.name);
        test::StartedProgram t;
        MainForm& f = t.program.form;
        t.Select("Eprom 27C256");
        t.program.buffers.CodeBufferLoaded = 1;
        f.Program_button.Enabled = true;
        f.Verify_button.Enabled = true;
        f.menuProgramCode.Enabled = true;
        t.program.buffers.CodeLength = 1234;
        t.ClearLog();
        f.CheckCode.Value = c.code;
        f.CheckData.Value = c.data;

        t.program.bufferHandlers.Erase_button_Click();

        const std::uint8_t codeByte = c.codeErased ? 0xFF : 0x00;
        EXPECT_EQ(t.program.buffers.CodeBuffer[0], codeByte);
        EXPECT_EQ(t.program.buffers.CodeBuffer[1048576], codeByte);
        EXPECT_EQ(t.program.buffers.CodeBuffer[1048577], 0x00);  // past the largest device
        const std::uint8_t dataByte = c.dataErased ? 0xFF : 0x00;
        EXPECT_EQ(t.program.buffers.DataBuffer[0], dataByte);
        EXPECT_EQ(t.program.buffers.DataBuffer[8192], dataByte);
        EXPECT_EQ(t.program.buffers.DataBuffer[8193], 0x00);

        const bool anything = c.code || c.data;
        EXPECT_EQ(f.Program_button.Enabled, !anything);
        EXPECT_EQ(f.Verify_button.Enabled, !anything);
        EXPECT_EQ(f.menuProgramCode.Enabled, !c.code);
        EXPECT_EQ(t.LogLines().size(), c.logLines);
        for (const auto& line : t.LogLines())
            EXPECT_EQ(line, "Buffer has been Erased");
        // Erasing touches only bytes and the two commands.
        EXPECT_EQ(t.program.buffers.CodeLength, 1234);
        EXPECT_EQ(t.program.buffers.CodeBufferLoaded, 1);
        if (anything) {
            EXPECT_EQ(t.program.buffers.DisplaySource, PageSource::Buffer);
        }
    }
}

TEST(BufferCommandsTest, ErasedCodeBufferShowsFFOnItsPage) {
    test::StartedProgram t;
    t.Select("Eprom 27C256");
    t.program.form.CheckCode.Value = 1;
    t.program.bufferHandlers.Erase_button_Click();
    const std::string& text = t.program.form.BufferDisplay.Text();
    EXPECT_EQ(text.substr(0, 64),
              "\r\n000000| FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF | ................");
}

}  // namespace
}  // namespace voltrix
