#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/board_program.h"

namespace voltrix {
namespace {

// A 27C256 in the socket holding 5Ah everywhere, and image.bin (11h
// everywhere) opened as code, with one byte typed over.
struct EditedBuffer {
    EditedBuffer() {
        t.Insert("27C256");
        std::fill(t.board.Chip()->Contents().begin(), t.board.Chip()->Contents().end(),
                  std::uint8_t{0x5A});
        t.Select("Eprom 27C256");
        file = t.temp.Write("image.bin", std::string(32768, '\x11'));
        t.platform.openAnswers.push_back(file);
        t.program.bufferHandlers.mnuFileOpenCode_Click();
        EXPECT_EQ(t.program.buffers.CodeFileName, file);
        EXPECT_TRUE(t.program.editor.Edits().SetByte(0x10, 0x22));
        t.platform.messageBoxes.clear();
        t.platform.dialogTitles.clear();
    }

    test::BoardProgram t;
    std::string file;
};

// Read and Open Code over edits that are not saved ask first, as leaving
// does: Cancel keeps the edits, No lets them go.
TEST(UnsavedWorkTest, ReadAndOpenCodeAskBeforeEditsAreLost) {
    struct Case {
        const char* name;
        bool read;  // else Open Code
        MsgAnswer answer;
        const char* asks;
    };
    const Case cases[] = {
        {"read, cancelled", true, MsgAnswer::Cancel, "reading the chip over it"},
        {"read, edits let go", true, MsgAnswer::No, "reading the chip over it"},
        {"open, cancelled", false, MsgAnswer::Cancel, "opening another file over it"},
        {"open, edits let go", false, MsgAnswer::No, "opening another file over it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditedBuffer e;
        const std::string other = e.t.temp.Write("other.bin", std::string(32768, '\x33'));
        e.t.platform.messageBoxAnswers.push_back(c.answer);
        e.t.platform.openAnswers.push_back(other);
        if (c.read)
            e.t.program.form.Read_button.Click();
        else
            e.t.program.form.mnuFileOpenCode.Click();
        ASSERT_FALSE(e.t.platform.messageBoxes.empty());
        const auto& box = e.t.platform.messageBoxes.front();
        EXPECT_EQ(box.title, "Unsaved Changes");
        EXPECT_EQ(box.text, "The code buffer has 1 edited byte that is not saved in " + e.file +
                                ".\n\nSave it before " + c.asks + "?");
        const bool kept = c.answer == MsgAnswer::Cancel;
        const std::uint8_t replaced = c.read ? 0x5A : 0x33;
        EXPECT_EQ(e.t.program.buffers.CodeBuffer[0x10], kept ? 0x22 : replaced);
        EXPECT_EQ(e.t.program.buffers.CodeBuffer[0x11], kept ? 0x11 : replaced);
        EXPECT_EQ(e.t.program.editor.Edits().Modified(), kept);
        if (c.read) {
            EXPECT_EQ(e.t.program.lastCommand.CommandOutcome == Outcome::Refused, kept);
        }
    }
}

// After a read the buffer is the chip's: the caption says so, and Save Code
// asks for a name instead of writing the chip over the file last loaded.
TEST(UnsavedWorkTest, AfterAReadSaveCodeAsksForANameAndKeepsTheLoadedFile) {
    EditedBuffer e;
    e.t.platform.messageBoxAnswers.push_back(MsgAnswer::No);
    e.t.program.form.Read_button.Click();
    ASSERT_EQ(e.t.program.lastCommand.CommandOutcome, Outcome::Succeeded);
    EXPECT_EQ(e.t.program.form.FileNameCodeText.Caption, "Eprom 27C256 contents, not saved");
    const std::string chip = e.t.temp.Path("chip.bin");
    e.t.platform.saveAnswers.push_back(chip);
    e.t.program.form.mnuFileSaveCode.Click();
    EXPECT_EQ(e.t.platform.dialogTitles, std::vector<std::string>{"Save CODE BUFFER ..."});
    EXPECT_EQ(e.t.temp.Read("image.bin"), std::string(32768, '\x11'));
    EXPECT_EQ(e.t.temp.Read("chip.bin"), std::string(32768, '\x5A'));
}

// Erase Flsh asks as Program does, naming the chip, what is erased and what
// the last read of it found; Cancel leaves the chip as it was.
TEST(UnsavedWorkTest, EraseFlshAsksFirst) {
    struct Case {
        const char* name;
        bool readFirst;
        int sector;
        MsgAnswer answer;
        const char* asked;
    };
    const Case cases[] = {
        {"cancelled", false, -1, MsgAnswer::Cancel,
         "Erase the Device?\n\nDevice: Flash AMD AM29F010\nErase: every byte\nContents: not "
         "known, the chip has not been read"},
        {"after a read", true, -1, MsgAnswer::Ok,
         "Erase the Device?\n\nDevice: Flash AMD AM29F010\nErase: every byte\nContents: 131072 "
         "bytes holding data (not FFh) when it was last read"},
        {"one sector", false, 2, MsgAnswer::Ok,
         "Erase the Device?\n\nDevice: Flash AMD AM29F010\nErase: sector 2\nContents: not known, "
         "the chip has not been read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert("AM29F010");
        auto& contents = t.board.Chip()->Contents();
        std::fill(contents.begin(), contents.end(), std::uint8_t{0});
        t.Select("Flash AMD AM29F010");
        if (c.readFirst)
            t.program.form.Read_button.Click();
        t.platform.messageBoxes.clear();
        t.platform.messageBoxAnswers.push_back(c.answer);
        t.program.flash.eraseSector = c.sector;
        t.program.form.EraseFlash_button.Click();
        ASSERT_FALSE(t.platform.messageBoxes.empty());
        EXPECT_EQ(t.platform.messageBoxes.front().title, "Safety Question");
        EXPECT_EQ(t.platform.messageBoxes.front().text, c.asked);
        const bool erased = c.answer == MsgAnswer::Ok;
        EXPECT_EQ(t.program.lastCommand.CommandOutcome, erased ? Outcome::Succeeded : Outcome::Refused);
        // Sector 2 of the 128 KiB part is 8000h to BFFFh.
        const std::size_t inside = c.sector >= 0 ? 0x8000 : 0;
        EXPECT_EQ(contents[inside], erased ? 0xFF : 0x00);
        EXPECT_EQ(contents[0x4000], erased && c.sector < 0 ? 0xFF : 0x00);
    }
}

}  // namespace
}  // namespace voltrix
