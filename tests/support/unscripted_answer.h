#pragma once

#include "base/dialogs.h"

namespace voltrix::test {

// What every test platform answers to a message box its script has no
// answer for: an operator who goes ahead (Ok, Yes), but never into a loop
// (Cancel to Retry/Cancel, Abort to Abort/Retry/Ignore).
inline MsgAnswer UnscriptedAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Yes;
        case MsgButtons::RetryCancel:
            return MsgAnswer::Cancel;
        case MsgButtons::AbortRetryIgnore:
            return MsgAnswer::Abort;
    }
    return MsgAnswer::Ok;
}

}  // namespace voltrix::test
