#include "base/platform.h"

namespace voltrix {

bool Platform::ConfirmSafety(const std::string& text) {
    return MessageBox(text, "Safety Question", MsgButtons::OkCancel, MsgIcon::Question, 2) ==
           MsgAnswer::Ok;
}

UnsavedEditsAnswer Platform::AskUnsavedEdits(const std::string& text) {
    switch (MessageBox(text, "Unsaved Changes", MsgButtons::YesNoCancel, MsgIcon::Exclamation, 1)) {
        case MsgAnswer::Yes:
            return UnsavedEditsAnswer::Save;
        case MsgAnswer::No:
            return UnsavedEditsAnswer::Discard;
        default:
            return UnsavedEditsAnswer::Cancel;
    }
}

}  // namespace voltrix
