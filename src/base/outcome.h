#pragma once

namespace voltrix {

// What an operation came to. The window paints its indicators from it and
// the command-line tool turns it into an exit status; nobody reads a label's
// colour or the log's text back to learn what happened.
enum class Outcome {
    Succeeded,
    Failed,        // the chip or the board did not do what was asked
    Refused,       // not started: no board, a bad file, a cancelled question
    Cancelled,     // stopped by the operator or a signal
    NotAvailable,  // the selected device has no routine for this operation
};

// Why a device command was refused when the chip, not the operator, was
// the reason, so that a front end can name what would let it go on.
enum class Refusal {
    None,
    OtherPart,        // the socket's identifier is not the selected row's
    NoSuchSector,     // the sector asked for is not one the part erases alone
    NoErase,          // programming was asked to erase first a part the board cannot erase
    NoSectorErase,    // ... to erase the sectors of a part that has none to erase alone
    ProtectedSector,  // ... to erase sectors, one of which the part keeps protected
};

inline const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Succeeded:
            return "succeeded";
        case Outcome::Failed:
            return "failed";
        case Outcome::Refused:
            return "refused";
        case Outcome::Cancelled:
            return "cancelled";
        case Outcome::NotAvailable:
            return "not available";
    }
    return "unknown";
}

// The outcome of two steps run one after the other (code, then data): the
// first that did not succeed, else the second's.
inline Outcome ThenOutcome(Outcome first, Outcome second) {
    return first != Outcome::Succeeded ? first : second;
}

}  // namespace voltrix
