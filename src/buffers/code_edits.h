#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voltrix {

struct BufferState;

// Every command that fills the code buffer anew (a file load, a device
// read, an erase) calls this: the buffer as it now is becomes the starting
// point against which edits are counted, and the edit history goes.
void CodeBufferRefilled(BufferState& s);
// A save wrote the buffer as it is to its file: nothing is unsaved now.
void CodeBufferSaved(BufferState& s);

// The operator's edits of the code buffer. Each change (a byte typed, a
// fill, a whole image taken over) is one step that Undo takes back and Redo
// makes again. Every byte is compared with the buffer as it last came in or
// was saved, so the window can mark edited bytes, say that the buffer has
// changed and ask before changes are lost.
class CodeEdits {
  public:
    explicit CodeEdits(BufferState& s) : s_(s) {}

    // The bytes that may be edited: the code buffer's loaded length.
    std::int32_t Length() const;

    // Sets one byte; false when address is outside Length() or nothing changes.
    bool SetByte(std::int32_t address, std::uint8_t value);
    // Types one hex digit (0..15) over the high or low half of a byte. The
    // low digit typed right after the high one of the same byte joins its
    // step: a byte typed is undone as one.
    bool TypeHexDigit(std::int32_t address, bool highHalf, int digit);
    // Sets start .. end (both included) to value; the count of bytes
    // changed, 0 when the range is outside Length() or backwards.
    std::int32_t Fill(std::int32_t start, std::int32_t end, std::uint8_t value);
    // Writes bytes from start on, as far as Length() reaches, as one step;
    // the count of bytes written (0 when start is outside Length()).
    std::int32_t Overwrite(std::int32_t start, const std::vector<std::uint8_t>& bytes);
    // Takes length bytes as the whole code image (the last device read
    // "Use as Code"), as one step; false when nothing changes.
    bool Replace(const std::uint8_t* bytes, std::int32_t length);

    bool CanUndo();
    bool CanRedo();
    bool Undo();
    bool Redo();

    // Bytes that differ from the buffer as it came in or was saved.
    std::int64_t ChangedBytes();
    bool Modified() { return ChangedBytes() > 0; }
    // Whether the byte at address differs from the buffer as it came in.
    bool Edited(std::int32_t address);

  private:
    // One step: the bytes from start on, as they were and as they became.
    struct Step {
        std::int32_t start = 0;
        std::int32_t lengthBefore = 0;  // CodeLength before the step
        std::int32_t lengthAfter = 0;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
        bool highDigitTyped = false;  // the low digit may still join it
    };
    // Takes a new starting point when the buffer was refilled or saved
    // since the last look.
    void Follow();
    void Write(std::int32_t start, const std::vector<std::uint8_t>& bytes, std::int32_t length);
    bool Apply(Step step);
    // Takes the last step off one history, writes it (its after bytes when
    // going forward) and puts it on the other.
    bool MoveStep(std::vector<Step>& from, std::vector<Step>& to, bool forward);

    BufferState& s_;
    std::vector<std::uint8_t> base_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    std::uint32_t seenRefill_ = ~0u;
    std::uint32_t seenSave_ = ~0u;
};

}  // namespace voltrix
