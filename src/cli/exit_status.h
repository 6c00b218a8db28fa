#pragma once

#include "base/outcome.h"

namespace voltrix::cli {

// Exit statuses of the tool.
inline constexpr int kExitSucceeded = 0;
inline constexpr int kExitFailed = 1;  // failed, refused or not available
inline constexpr int kExitUsage = 2;
// A stopped operation; 128 + SIGINT, as a shell reports a run ended by Ctrl+C.
inline constexpr int kExitCancelled = 130;

// The status the outcome of a command gives.
inline int ExitStatus(Outcome outcome) {
    switch (outcome) {
        case Outcome::Succeeded:
            return kExitSucceeded;
        case Outcome::Cancelled:
            return kExitCancelled;
        case Outcome::Failed:
        case Outcome::Refused:
        case Outcome::NotAvailable:
            break;
    }
    return kExitFailed;
}

}  // namespace voltrix::cli
