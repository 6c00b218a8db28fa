#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_lane.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/questions.h"
#include "buffers/buffer_diff.h"
#include "buffers/code_edits.h"

namespace voltrix {

class BinaryFiles;
class BufferScreen;
class HexView;
class Reporter;

// The window's editing of the code buffer and its comparisons: typing over
// the hex page, undo and redo, Edit > Fill, Edit > Use as Code (the last
// device read becomes the code) and Tools > Compare (the code buffer
// against the last device read). The front end turns the operator's keys
// into these calls; the page shown follows every change. `verified` is
// the difference list of the last verify, kept by whoever verifies.
class BufferEditor {
  public:
    BufferEditor(Context& ctx, Dialogs& dialogs, Questions& questions, Reporter& report,
                 HexView& view, BufferScreen& screen, const DifferenceList& verified,
                 BinaryFiles& files)
        : ctx_(ctx),
          dialogs_(dialogs),
          questions_(questions),
          report_(report),
          view_(view),
          screen_(screen),
          verified_(verified),
          files_(files),
          edits_(ctx.buffers) {}

    CodeEdits& Edits() { return edits_; }

    // A hex digit typed over one half of a byte, a character over the byte
    // in the text column; false when the byte cannot be edited.
    bool TypeHexDigit(std::int32_t address, bool highHalf, int digit);
    bool TypeCharacter(std::int32_t address, char c);
    // Edit > Fill once its dialog has answered.
    void Fill(std::int32_t start, std::int32_t end, std::uint8_t value);
    // Edit > Paste at address: the bytes go over the code buffer from there,
    // as one step, as far as the loaded length reaches (the log says when
    // some did not fit). False when nothing was pasted.
    bool Paste(std::int32_t address, const std::vector<std::uint8_t>& bytes);
    // Edit > Undo and Redo: false when there was nothing to undo or redo.
    bool Undo();
    bool Redo();
    // Edit > Use as Code and Tools > Compare: false when no device has been
    // read yet (the operator is told so).
    bool UseAsCode();
    bool Compare();

    // Whether the code pages are on screen (the only place edits are made).
    bool CodePageShown() const;
    // The differences on show: those of the last verify or compare,
    // whichever came last, and what they compare.
    const DifferenceList& ShownDifferences() const;
    std::string DifferencesTitle() const;
    // The operator closes the list: no differences are on show (nor marked)
    // until the next verify or compare.
    void CloseDifferences();
    // The code buffer address a listed device address stands for: with
    // one byte lane the chip holds every other buffer byte.
    std::int32_t BufferAddressOf(std::int32_t deviceAddress, ByteLane lane) const;
    // The difference on show that the code buffer byte at bufferAddress
    // stands for, if any.
    const ByteDifference* DifferenceAt(std::int32_t bufferAddress, ByteLane lane) const;
    // Before the program ends with edits that were never saved: asks
    // whether to save them first. False when the operator stays (Cancel,
    // or a save that did not happen).
    bool ConfirmLeave();
    // The same before a command fills the code buffer anew (a read, Open
    // Code); before says what it would do ("reading the chip over them").
    // True when there is nothing to lose, the edits were saved, or the
    // operator lets them go.
    bool ConfirmDiscard(const std::string& before);

  private:
    // Shows the page again, with the scroll range and sums of the buffer.
    void AfterChange();

    Context& ctx_;
    Dialogs& dialogs_;
    Questions& questions_;
    Reporter& report_;
    HexView& view_;
    BufferScreen& screen_;
    const DifferenceList& verified_;
    BinaryFiles& files_;
    CodeEdits edits_;
    DifferenceList compared_;
    std::string compareTitle_;
};

}  // namespace voltrix
