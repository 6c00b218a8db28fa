#pragma once

#include <string>

namespace voltrix {

// What the operator says to edits of the code buffer that are not saved.
enum class UnsavedEditsAnswer { Save, Discard, Cancel };

// The questions a command asks before it does what cannot be taken back:
// the safety question before a chip is written or erased, and the question
// about the code buffer's unsaved edits before they are written over. Each
// front end answers them its own way: the windows ask in a message box,
// the command line answers from --yes, asks on a terminal, or refuses.
class Questions {
  public:
    virtual ~Questions() = default;

    // text says what is about to be done to the chip; true goes on.
    virtual bool ConfirmSafety(const std::string& text) = 0;
    // text says how many bytes are edited, where, and what would go over
    // them.
    virtual UnsavedEditsAnswer AskUnsavedEdits(const std::string& text) = 0;
};

}  // namespace voltrix
