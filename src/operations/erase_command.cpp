/*
 * Decides whether the selected device can be erased, words the reason when it cannot, and runs the
 * erase that suits its programming algorithm. RunErase passes erase support, board readiness and
 * the operator's answer before any erase routine starts, and it keeps the erased span only on
 * success. EraseBeforeProgramming reuses it by setting the sector fields of the shared flash_
 * object for the length of the call.
 */
#include "operations/erase_command.h"

#include <algorithm>

#include "base/device_descriptor.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/stop_request.h"
#include "hardware/registers.h"
#include "operations/board_ready.h"
#include "operations/flash/erase_question.h"
#include "operations/flash/flash_programming.h"
#include "operations/programming_report.h"
#include "operations/serial/serial_eeprom.h"

namespace voltrix {

bool EraseCommand::CanErase() const {
    return ErasesInSocket(Descriptor(ctx_.selection.Device));
}

std::string EraseCommand::EraseFirstRefusal(EraseFirst how) const {
    const DeviceDescriptor& d = Descriptor(ctx_.selection.Device);
    const std::string part(PartNumber(d));
    if (how == EraseFirst::None)
        return {};
    // An EPROM without a window is programmed once and never erased.
    if (d.familyKind == DeviceFamilyKind::Eprom && d.name.find("OTP") != std::string_view::npos)
        return part + " is a one-time programmable EPROM: it has no window and cannot be erased";
    if (d.familyKind == DeviceFamilyKind::Eprom)
        return part +
               " is a UV EPROM: the board cannot erase it; erase it under ultraviolet "
               "light";
    // Tested after the EPROM cases, so that those parts get their specific reason and not this
    // general one.
    if (!CanErase())
        return part + " has no erase";
    // A part with only a chip erase fails here for Sectors but passes for a whole-chip request.
    if (how == EraseFirst::Sectors && !ErasesSectors(d))
        return part + " has no sectors that erase on their own";
    return {};
}

Outcome EraseCommand::RunErase(ByteLane lane, bool ask) {
    const ProgramAlgorithm algorithm = Descriptor(ctx_.selection.Device).algorithm;
    // Forgotten before the first check, so every early return below leaves LastErased() empty and
    // no older span survives.
    lastErased_.reset();
    if (!CanErase())
        return Outcome::NotAvailable;
    if (!BoardReady(ctx_, clock_, dialogs_, regs_, report_, "Erase Flsh"))
        return Outcome::Refused;
    // An erase cannot be taken back: the operator answers first, as for
    // programming.
    if (ask && !questions_.ConfirmSafety(EraseQuestionText(ctx_, flash_.eraseSector))) {
        report_.LogMessage("Erasing was Canceled by Operator");
        return Outcome::Refused;
    }
    ctx_.progress.NameOperation("Erasing");
    // The parts without an erase of their own, and the flash parts other
    // than the 29F kind, erase the whole chip.
    flash_.lastErased = {true, -1, -1, 0, static_cast<std::uint32_t>(ctx_.selection.DeviceSize)};
    Outcome outcome = Outcome::NotAvailable;
    if (algorithm == ProgramAlgorithm::P28C256 || algorithm == ProgramAlgorithm::Serial24Cxx) {
        if (flash_.eraseSector >= 0) {
            outcome = flash_.RefuseSector(algorithm == ProgramAlgorithm::P28C256
                                              ? "the 28C256 has no sectors"
                                              : "a serial EEPROM has no sectors");
        } else {
            progress_.ClearFailure();
            outcome = algorithm == ProgramAlgorithm::P28C256 ? flash_.Erase28C256(lane)
                                                             : serial_.Erase24CXX();
            // A stop overrides whatever the routine returned, even success, so a cancelled erase
            // never has its span recorded below.
            if (StopRequested())
                outcome = Outcome::Cancelled;
        }
    } else {
        // The last branch takes every remaining algorithm that CanErase() let through, not one
        // named kind.
        outcome = algorithm == ProgramAlgorithm::Flash29F  ? flash_.EraseFlash29F()
                  : algorithm == ProgramAlgorithm::P28F010 ? flash_.EraseFlash28F()
                                                           : flash_.EraseFlash29C();
        regs_.Reset();
    }
    if (outcome == Outcome::Succeeded)
        lastErased_ = flash_.lastErased;
    return outcome;
}

Outcome EraseCommand::EraseBeforeProgramming(EraseFirst how, std::uint32_t imageEnd,
                                             ByteLane lane) {
    if (how == EraseFirst::None)
        return Outcome::Succeeded;
    // The operator's sector choice is set aside, because with it left in place the run would erase
    // that sector alone; -1 selects none.
    const int sector = flash_.eraseSector;
    flash_.eraseSector = -1;
    // An image too short to hold a byte still erases its first sector, not
    // the whole chip.
    flash_.eraseSectorsBelow =
        how == EraseFirst::Sectors ? std::max<std::uint32_t>(imageEnd, 1) : 0;
    const Outcome outcome = RunErase(lane, false);
    // Both fields are put back whatever the outcome, so the next erase from the button sees the
    // operator's sector and no image limit.
    flash_.eraseSectorsBelow = 0;
    flash_.eraseSector = sector;
    return outcome;
}

}  // namespace voltrix
