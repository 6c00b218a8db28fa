/*
 * Maps a programming algorithm to its fast routine. The EPROM kinds and the 29F flash run wholly
 * through the fast objects, while the 28F010, 28C256 and 29C256 kinds run the exact flash routine
 * with a fast helper lent to it for that one call.
 */
#include "operations/fast_programs.h"

#include "operations/flash/flash_programming.h"

namespace voltrix {

// Must list the same algorithms as Run: one listed only here would come back from Run as
// NotAvailable.
bool FastPrograms::Covers(ProgramAlgorithm algorithm) {
    switch (algorithm) {
        case ProgramAlgorithm::P2732:
        case ProgramAlgorithm::P2764_128:
        case ProgramAlgorithm::P27256_040:
        case ProgramAlgorithm::P27080:
        case ProgramAlgorithm::P27010_020:
        case ProgramAlgorithm::Flash29F:
        case ProgramAlgorithm::P28F010:
        case ProgramAlgorithm::P28C256:
        case ProgramAlgorithm::P29C256:
            return true;
        default:
            return false;
    }
}

Outcome FastPrograms::Run(ProgramAlgorithm algorithm) {
    switch (algorithm) {
        case ProgramAlgorithm::P2732:
            return eprom_.P2732();
        case ProgramAlgorithm::P2764_128:
            return eprom_.P2764_128();
        case ProgramAlgorithm::P27256_040:
            return eprom_.P27256_040();
        case ProgramAlgorithm::P27080:
            return eprom_.P27080();
        case ProgramAlgorithm::P27010_020:
            return eprom_.P27010_020();
        case ProgramAlgorithm::Flash29F:
            return flash_.ProgramFlash();
        case ProgramAlgorithm::P28F010: {
            // The exact routine keeps its own loop and takes its byte steps from the helper this
            // pointer names.
            exactFlash_.fast28F = &flash_;
            const Outcome outcome = exactFlash_.P28F010();
            exactFlash_.fast28F = nullptr;
            return outcome;
        }
        case ProgramAlgorithm::P28C256:
        case ProgramAlgorithm::P29C256: {
            // The exact routine around the fast page steps.
            exactFlash_.fastPages = &pages_;
            const Outcome outcome = algorithm == ProgramAlgorithm::P28C256 ? exactFlash_.P28C256()
                                                                           : exactFlash_.P29C256();
            // Cleared before returning, whatever the outcome, so that a later direct call of the
            // exact routine does not pick up the fast page steps.
            exactFlash_.fastPages = nullptr;
            return outcome;
        }
        default:
            return Outcome::NotAvailable;
    }
}

}  // namespace voltrix
