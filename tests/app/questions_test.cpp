/*
 * Drives the program's Program, Auto, Erase and Read commands on a simulated board while the fake
 * platform answers the questions itself instead of through message boxes. Every case builds its
 * own BoardProgram, inserts and selects a chip, sets ownQuestions with a prepared answer, clears
 * the recorded message boxes and only then clicks. The platform's record of questions, the chip's
 * cells, the code buffer and the file on disk then show whether the answer was obeyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/board_program.h"

namespace voltrix {
namespace {

// With the search position limited to 0, rfind can match only at the very start, so this is a
// prefix test. What follows the prefix in a question is not compared.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// A front end that answers the questions its own way sees every question
// that guards the chip, and no message box: its answer alone decides
// whether the chip is written or erased.
TEST(QuestionsTest, TheSafetyQuestionGoesToTheFrontEndsOwnAnswer) {
    struct Case {
        const char* name;
        const char* chip;
        const char* entry;
        bool autoRun;  // Command > Auto, else the Program button
        bool answer;
        // The question's first line with its newline, so a longer first line would not match.
        const char* asked;
    };
    const Case cases[] = {
        {"program, refused", "27C256", "Eprom 27C256", false, false, "Program the Device?\n"},
        {"program, confirmed", "27C256", "Eprom 27C256", false, true, "Program the Device?\n"},
        {"auto, refused", "AM29F010", "Flash AMD AM29F010", true, false,
         "Erase, blank check, program and verify the Device?\n"},
        {"auto, confirmed", "AM29F010", "Flash AMD AM29F010", true, true,
         "Erase, blank check, program and verify the Device?\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert(c.chip);
        t.SelectAtDatasheetVoltage(c.entry);
        // Only byte 0 differs from FFh, the erased state, so that one cell tells the outcome: 12h
        // after a confirmed run, still FFh after a refused one.
        std::vector<std::uint8_t> image(t.board.Chip()->Contents().size(), 0xFF);
        image[0] = 0x12;
        t.LoadCode(image);
        t.platform.ownQuestions = true;
        t.platform.safetyAnswer = c.answer;
        t.platform.messageBoxes.clear();
        if (c.autoRun)
            t.program.form.menuAutoProgram.Click();
        else
            t.program.form.Program_button.Click();
        // This has to be an assert: front() below is undefined on an empty list.
        ASSERT_EQ(t.platform.questionsAsked.size(), 1u);
        EXPECT_TRUE(StartsWith(t.platform.questionsAsked.front(), c.asked))
            << t.platform.questionsAsked.front();
        EXPECT_TRUE(t.platform.messageBoxes.empty());
        EXPECT_EQ(t.board.Chip()->Contents()[0], c.answer ? 0x12 : 0xFF);
        EXPECT_EQ(t.program.lastCommand.CommandOutcome,
                  c.answer ? Outcome::Succeeded : Outcome::Refused);
    }
}

TEST(QuestionsTest, EraseFlshAsksTheFrontEndAndARefusalKeepsTheChip) {
    test::BoardProgram t;
    t.Insert("AM29F010");
    auto& contents = t.board.Chip()->Contents();
    // Erasing turns bits to 1, so a chip full of zeros makes an erase visible; on a blank chip a
    // refused and a finished erase would look the same.
    std::fill(contents.begin(), contents.end(), std::uint8_t{0});
    t.Select("Flash AMD AM29F010");
    t.platform.ownQuestions = true;
    t.platform.safetyAnswer = false;
    t.platform.messageBoxes.clear();
    t.program.form.EraseFlash_button.Click();
    ASSERT_EQ(t.platform.questionsAsked.size(), 1u);
    EXPECT_TRUE(StartsWith(t.platform.questionsAsked.front(), "Erase the Device?\n"));
    EXPECT_TRUE(t.platform.messageBoxes.empty());
    EXPECT_EQ(contents[0], 0);
}

// Reading the chip over unsaved edits asks the front end; its answer
// decides whether the edits are kept (Cancel), let go or saved first.
TEST(QuestionsTest, UnsavedEditsGoToTheFrontEndsOwnAnswer) {
    struct Case {
        const char* name;
        UnsavedEditsAnswer answer;
        bool read;        // the chip's bytes replaced the buffer
        char fileByte10;  // image.bin at 10h afterwards
    };
    const Case cases[] = {
        {"cancelled", UnsavedEditsAnswer::Cancel, false, '\x11'},
        {"let go", UnsavedEditsAnswer::Discard, true, '\x11'},
        {"saved first", UnsavedEditsAnswer::Save, true, '\x22'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert("27C256");
        // Three different values tell the sources apart: 5Ah is the chip, 11h the file as loaded,
        // 22h the typed edit.
        std::fill(t.board.Chip()->Contents().begin(), t.board.Chip()->Contents().end(),
                  std::uint8_t{0x5A});
        t.Select("Eprom 27C256");
        const std::string file = t.temp.Write("image.bin", std::string(32768, '\x11'));
        // The open dialog takes its answer from this queue, so the path goes in before the handler
        // runs.
        t.platform.openAnswers.push_back(file);
        t.program.bufferHandlers.mnuFileOpenCode_Click();
        // Without this edit the buffer would match the file and there would be nothing to ask
        // about.
        ASSERT_TRUE(t.program.editor.Edits().SetByte(0x10, 0x22));
        t.platform.ownQuestions = true;
        t.platform.unsavedAnswer = c.answer;
        t.platform.messageBoxes.clear();
        t.program.form.Read_button.Click();
        ASSERT_EQ(t.platform.questionsAsked.size(), 1u);
        EXPECT_TRUE(
            StartsWith(t.platform.questionsAsked.front(), "The code buffer has 1 edited byte"))
            << t.platform.questionsAsked.front();
        EXPECT_TRUE(t.platform.messageBoxes.empty());
        // Cancel leaves 22h in the buffer and 11h in the file. Discard gives 5Ah and 11h. Save
        // gives 5Ah and 22h, which shows that the edit reached the file before the read replaced
        // it.
        EXPECT_EQ(t.program.buffers.CodeBuffer[0x10], c.read ? 0x5A : 0x22);
        EXPECT_EQ(t.temp.Read("image.bin")[0x10], c.fileByte10);
    }
}

}  // namespace
}  // namespace voltrix
