#include "buffers/code_edits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/state.h"

namespace voltrix {
namespace {

// A state whose code buffer came in with `length` bytes 00h, 01h, ...
struct Loaded {
    explicit Loaded(std::int32_t length = 256) {
        buffers.CodeLength = length;
        for (std::int32_t i = 0; i < length; ++i)
            buffers.CodeBuffer[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        CodeBufferRefilled(buffers);
    }
    std::uint8_t At(std::int32_t a) const {
        return buffers.CodeBuffer[static_cast<std::size_t>(a)];
    }
    BufferState buffers;
    CodeEdits edits{buffers};
};

TEST(CodeEditsTest, TypedDigitsAndCharactersChangeTheirByteAndCount) {
    struct Case {
        const char* name;
        std::int32_t address;
        bool high;
        int digit;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"high digit over 12h", 0x12, true, 0xA, 0xA2},
        {"low digit over 12h", 0x12, false, 0x7, 0x17},
        {"high digit over FFh", 0xFF, true, 0x0, 0x0F},
    };
    for (const Case& c : cases) {
        Loaded t;
        ASSERT_TRUE(t.edits.TypeHexDigit(c.address, c.high, c.digit)) << c.name;
        EXPECT_EQ(t.At(c.address), c.expected) << c.name;
        EXPECT_TRUE(t.edits.Edited(c.address)) << c.name;
        EXPECT_FALSE(t.edits.Edited(c.address + 1)) << c.name;
        EXPECT_EQ(t.edits.ChangedBytes(), 1) << c.name;
        EXPECT_EQ(t.buffers.CodeBufferChangedBytes, 1) << c.name;
    }
}

TEST(CodeEditsTest, TheTwoDigitsOfOneByteAreUndoneAsOne) {
    Loaded t;
    ASSERT_TRUE(t.edits.TypeHexDigit(0x40, true, 0xC));
    ASSERT_TRUE(t.edits.TypeHexDigit(0x40, false, 0x3));
    ASSERT_TRUE(t.edits.TypeHexDigit(0x41, true, 0xD));
    EXPECT_EQ(t.At(0x40), 0xC3);
    ASSERT_TRUE(t.edits.Undo());
    EXPECT_EQ(t.At(0x41), 0x41);
    ASSERT_TRUE(t.edits.Undo());
    EXPECT_EQ(t.At(0x40), 0x40) << "both digits in one step";
    EXPECT_FALSE(t.edits.CanUndo());
}

TEST(CodeEditsTest, EditsOutsideTheLoadedLengthAreRefused) {
    Loaded t(100);
    EXPECT_FALSE(t.edits.SetByte(100, 0x55));
    EXPECT_FALSE(t.edits.SetByte(-1, 0x55));
    EXPECT_FALSE(t.edits.TypeHexDigit(5, true, 16));
    EXPECT_EQ(t.edits.Fill(50, 100, 0x00), 0) << "end past the length";
    EXPECT_EQ(t.edits.Fill(60, 50, 0x00), 0) << "backwards";
    EXPECT_FALSE(t.edits.SetByte(7, 7)) << "the byte already holds the value";
    EXPECT_FALSE(t.edits.CanUndo());
    EXPECT_FALSE(t.edits.Modified());
}

TEST(CodeEditsTest, UndoAndRedoWalkTheStepsBothWays) {
    Loaded t;
    ASSERT_TRUE(t.edits.SetByte(1, 0xEE));
    ASSERT_EQ(t.edits.Fill(0x10, 0x1F, 0xFF), 16);
    ASSERT_TRUE(t.edits.SetByte(1, 0xDD));
    EXPECT_EQ(t.edits.ChangedBytes(), 17);

    ASSERT_TRUE(t.edits.Undo());
    EXPECT_EQ(t.At(1), 0xEE);
    ASSERT_TRUE(t.edits.Undo());
    EXPECT_EQ(t.At(0x15), 0x15);
    EXPECT_EQ(t.edits.ChangedBytes(), 1);
    ASSERT_TRUE(t.edits.Redo());
    EXPECT_EQ(t.At(0x15), 0xFF);
    ASSERT_TRUE(t.edits.Undo());
    ASSERT_TRUE(t.edits.Undo());
    EXPECT_EQ(t.At(1), 0x01);
    EXPECT_FALSE(t.edits.Modified()) << "back where the file left it";
    EXPECT_FALSE(t.edits.Undo());
    // A new edit drops what could be redone.
    ASSERT_TRUE(t.edits.SetByte(2, 0));
    EXPECT_FALSE(t.edits.CanRedo());
}

TEST(CodeEditsTest, ARefillStartsAfreshAndASaveKeepsTheHistory) {
    Loaded t;
    ASSERT_TRUE(t.edits.SetByte(3, 0x99));
    CodeBufferSaved(t.buffers);
    EXPECT_FALSE(t.edits.Modified()) << "saved";
    EXPECT_FALSE(t.edits.Edited(3));
    ASSERT_TRUE(t.edits.CanUndo()) << "a save keeps the steps";
    ASSERT_TRUE(t.edits.Undo());
    EXPECT_TRUE(t.edits.Modified()) << "differs from the saved file again";

    // A file load or device read: the new contents are the starting point.
    t.buffers.CodeBuffer[3] = 0x42;
    CodeBufferRefilled(t.buffers);
    EXPECT_FALSE(t.edits.Modified());
    EXPECT_FALSE(t.edits.CanUndo());
    EXPECT_FALSE(t.edits.CanRedo());
    EXPECT_FALSE(t.edits.Edited(3));
}

TEST(CodeEditsTest, ReplaceTakesAWholeImageAndItsLengthAsOneStep) {
    Loaded t(100);
    const std::vector<std::uint8_t> chip(512, 0xA5);
    ASSERT_TRUE(t.edits.Replace(chip.data(), 512));
    EXPECT_EQ(t.buffers.CodeLength, 512);
    EXPECT_EQ(t.At(511), 0xA5);
    ASSERT_TRUE(t.edits.Undo());
    EXPECT_EQ(t.buffers.CodeLength, 100);
    EXPECT_EQ(t.At(50), 50);
    EXPECT_FALSE(t.edits.Modified());
}

}  // namespace
}  // namespace voltrix
