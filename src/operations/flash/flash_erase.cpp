#include <algorithm>
#include <string>

#include "base/number_text.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/stop_request.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/registers.h"
#include "operations/device_walk.h"
#include "operations/flash/flash_commands.h"
#include "operations/flash/flash_id.h"
#include "operations/flash/flash_parts.h"
#include "operations/flash/flash_programming.h"
#include "operations/stopped_operation.h"

namespace voltrix {

namespace {

constexpr std::uint8_t kToggleBit = 0x40;     // D6: toggles on every read while busy
constexpr std::uint8_t kTimeLimitBit = 0x20;  // D5: the embedded operation failed
// Erases take milliseconds to seconds: the status is read once a
// millisecond rather than as fast as the port goes.
constexpr int kErasePollMs = 1;

}  // namespace

// Runs one complete read cycle, chip enable and output enable on and off again. D6 flips once per
// read, so the number of calls matters: a call added or dropped shifts what the next comparison
// sees.
std::uint8_t FlashProgramming::ReadStatus() {
    addr_.CEON();
    addr_.OEON();
    reader_.GetNibbles();
    addr_.OEOFF();
    addr_.CEOFF();
    return static_cast<std::uint8_t>(regs_.board.DataByte);
}

FlashProgramming::EmbeddedEnd FlashProgramming::WaitEmbedded(std::uint64_t maximumNs, int pauseMs,
                                                             bool timeLimitFlag) {
    const std::uint64_t issuedNs = clock_.MonotonicNs();
    regs_.REG4OFF();
    const std::uint64_t firstReadNs = clock_.MonotonicNs();
    const std::uint64_t deadline = issuedNs + maximumNs + maximumNs / 2;
    // No embedded operation ends within a millisecond; a PC that took the
    // processor away for longer before the first status read may have let
    // a short one end unseen.
    statusMayBeMissed_ = firstReadNs - issuedNs > kStatusSeenWithinNs;
    const std::uint8_t firstRead = ReadStatus();
    std::uint8_t previous = firstRead;
    EmbeddedEnd end = EmbeddedEnd::Done;
    sawBusy_ = false;
    for (;;) {
        // The time is taken before the read, so a time-out is called only
        // on a read that began after the deadline and still shows status.
        const bool late = clock_.ReadingNs(ClockReading::Check) >= deadline;
        const std::uint8_t read = ReadStatus();
        if (((read ^ previous) & kToggleBit) == 0) {
            // A first read that differs from the settled byte was status:
            // the chip was at work, though the PC may have missed its toggle.
            if (read != firstRead)
                sawBusy_ = true;
            break;
        }
        sawBusy_ = true;
        if (timeLimitFlag && (read & kTimeLimitBit) != 0) {
            // D5 may rise just as the operation ends: two more reads decide.
            const std::uint8_t first = ReadStatus();
            const std::uint8_t second = ReadStatus();
            if (((first ^ second) & kToggleBit) != 0)
                end = EmbeddedEnd::TimeLimit;
            break;
        }
        if (late) {
            end = EmbeddedEnd::TimedOut;
            break;
        }
        if (pauseMs > 0)
            clock_.Sleep(pauseMs);
        previous = read;
    }
    if (end != EmbeddedEnd::Done) {
        // F0h returns a part that gave up (or never ended) to reading.
        regs_.REG4ON();
        const BoardRegisters& board = regs_.board;
        if (Descriptor(ctx_.selection.Device).algorithm == ProgramAlgorithm::Flash29F)
            commands_.WriteCycle29F(board.Reg1Value, board.Reg2Value, board.Reg3Value | 0x84, 0xF0);
    }
    regs_.REG4ON();
    return end;
}

Outcome FlashProgramming::RefuseSector(const std::string& why, Refusal kind) {
    report_.LogMessage("*** No sector erase: " + why + " ***");
    report_.RefuseCommand(kind, why);
    report_.PlaySoundEvent(Sound::Error);
    return Outcome::Refused;
}

namespace {

std::string RangeText(std::uint32_t start, std::uint32_t end) {
    return HexText(start) + "h-" + HexText(end - 1) + "h";
}

}  // namespace

// An erase is taken as done only when the chip showed it under way (an
// empty socket reads FFh, and so does a part that ignored the commands)
// and every byte of the erased range reads FFh afterwards: a chip erase
// passes protected sectors by and ends as usual.
bool FlashProgramming::ErasedAfter(EmbeddedEnd end, const EraseRange& range) {
    if (end == EmbeddedEnd::Done && !sawBusy_ && statusMayBeMissed_) {
        report_.LogMessage(
            "The PC was busy as the erase began, so its status was not seen: the read-back "
            "decides");
        return RangeReadsErased(range);
    }
    if (end == EmbeddedEnd::Done && !sawBusy_) {
        report_.LogMessage(
            "*** Erase Failure: the chip never showed an erase under way, so none was done "
            "(an empty socket, or a part that does not take this flash's commands) ***");
        return false;
    }
    if (end == EmbeddedEnd::Done)
        return RangeReadsErased(range);
    if (end == EmbeddedEnd::TimeLimit)
        report_.LogMessage("*** Erase Failure: the chip reports its erase failed (D5) ***");
    else
        report_.LogMessage("*** Erase Failure: the chip did not end its erase in time ***");
    return false;
}

Outcome FlashProgramming::EndErase(EmbeddedEnd end, const EraseRange& range) {
    return EraseOutcome(ErasedAfter(end, range));
}

Outcome FlashProgramming::EraseOutcome(bool erased, const char* doneMessage) {
    if (erased) {
        report_.LogMessage(doneMessage);
        report_.PlaySoundEvent(Sound::Ok);
        return Outcome::Succeeded;
    }
    // A stop during the read-back: the erase itself has ended.
    if (StopRequested())
        return EndStoppedOperation(ctx_, report_, regs_, screen_);
    report_.RaiseErrorAlert();
    report_.PlaySoundEvent(Sound::Error);
    return Outcome::Failed;
}

// Reads the erased range back, sector by sector, and logs each sector that
// is not all FFh, or that the chip keeps protected.
bool FlashProgramming::RangeReadsErased(const EraseRange& range) {
    BoardRegisters& board = regs_.board;
    regs_.Reset();
    regs_.REG4OFF();
    addr_.CEOEON();
    DeviceWalk walk(ctx_, dialogs_, regs_, reader_);
    walk.Prepare(static_cast<std::int32_t>(range.end - range.start));
    bool erased = true;
    std::size_t sector = range.firstSector;
    std::uint32_t sectorStart = range.start;
    while (sectorStart < range.end) {
        const std::uint32_t sectorEnd =
            range.part != nullptr && range.part->HasSectorErase()
                ? std::min(range.part->SectorEnd(sector, range.size), range.end)
                : range.end;
        const bool locked =
            std::find(range.locked.begin(), range.locked.end(), sector) != range.locked.end();
        std::int32_t failing = -1;
        std::uint8_t found = 0xFF;
        const bool walked = walk.RunRange(static_cast<std::int32_t>(sectorStart),
                                          static_cast<std::int32_t>(sectorEnd),
                                          [&](std::int32_t address, std::uint8_t byte) {
                                              if (byte == 0xFF)
                                                  return true;
                                              failing = address;
                                              found = byte;
                                              return false;
                                          });
        const std::string where = range.part != nullptr && range.part->HasSectorErase()
                                      ? "sector " + std::to_string(sector) + " (" +
                                            RangeText(sectorStart, sectorEnd) + ")"
                                      : RangeText(sectorStart, sectorEnd);
        if (!walked && failing < 0)
            return false;  // stopped
        if (locked) {
            report_.LogMessage("*** Erase Failure: " + where +
                               " is protected, and the erase left it as it was ***");
            erased = false;
        } else if (failing >= 0) {
            report_.LogMessage("*** Erase Failure: " + where +
                               " did not erase: " + HexText(static_cast<std::uint32_t>(failing)) +
                               "h reads " + HexText(found) + "h ***");
            erased = false;
        }
        sectorStart = sectorEnd;
        ++sector;
    }
    addr_.CEOEOFF();
    board.CurrentAddress = 0;
    return erased;
}

// The sector that holds address in a part of size bytes.
std::size_t FlashProgramming::SectorHolding(const FlashPart& part, std::uint32_t size,
                                            std::uint32_t address) {
    std::size_t sector = 0;
    while (part.SectorEnd(sector, size) <= address)
        ++sector;
    return sector;
}

// Status reads at the first byte of an erased range.
void FlashProgramming::StatusAt(std::uint32_t address) {
    BoardRegisters& board = regs_.board;
    board.CurrentAddress = static_cast<std::int32_t>(address);
    addr_.Endereco2Adr();
    board.Reg3Value = static_cast<std::int16_t>(board.Reg3Value | 0x80);
    addr_.SETADR_FLASH();
}

// Chip erase of a 29F or 39SF part, or the sector eraseSector, or the
// sectors that hold the addresses below eraseSectorsBelow, one after the
// other; each after the identifier has been checked against the selected
// row. The part that answered sets the times, the status bits and the
// sectors.
Outcome FlashProgramming::EraseFlash29F() {
    flashId_.ReadFlashID();
    if (!flashId_.IdentityMatches())
        return Outcome::Refused;
    const FlashPart* part = flashId_.PartInSocket();
    if (part == nullptr)
        return Outcome::NotAvailable;
    EraseRange range;
    range.part = part;
    range.size = flashId_.SizeInSocket();
    range.end = range.size;
    const std::string partName = std::string(Descriptor(ctx_.selection.Device).name).substr(6);
    std::size_t first = 0;
    std::size_t last = 0;
    bool bySector = false;
    if (eraseSector >= 0) {
        const auto sectors = part->Sectors(range.size);
        if (static_cast<std::size_t>(eraseSector) >= sectors)
            return RefuseSector("sector " + std::to_string(eraseSector) + " does not exist; " +
                                partName + " has " + std::to_string(sectors) + ", 0 to " +
                                std::to_string(sectors - 1));
        first = last = static_cast<std::size_t>(eraseSector);
        bySector = true;
    } else if (eraseSectorsBelow > 0 && part->HasSectorErase()) {
        last = SectorHolding(*part, range.size, std::min(eraseSectorsBelow, range.size) - 1);
        bySector = true;
    }
    range.locked = flashId_.ProtectedSectors(*part, range.size);
    for (std::size_t sector = first; bySector && sector <= last; ++sector)
        if (std::find(range.locked.begin(), range.locked.end(), sector) != range.locked.end())
            return RefuseSector(
                "sector " + std::to_string(sector) + " (" +
                    RangeText(part->SectorStart(sector), part->SectorEnd(sector, range.size)) +
                    ") is protected, and an erase leaves it as it is",
                eraseSector >= 0 ? Refusal::NoSuchSector : Refusal::ProtectedSector);
    regs_.Reset();
    regs_.REG4ON();
    if (!bySector) {
        lastErased = {true, -1, -1, 0, range.size};
        report_.LogMessage("Erasing Flash chip");
        commands_.SendChipErase29F();
        StatusAt(0);
        return EndErase(WaitEmbedded(part->chipEraseMaxNs, kErasePollMs, part->timeLimitFlag),
                        range);
    }
    lastErased = {false, static_cast<int>(first), static_cast<int>(last), part->SectorStart(first),
                  part->SectorEnd(last, range.size)};
    bool erased = true;
    for (std::size_t sector = first; erased && sector <= last; ++sector) {
        if (sector > first) {
            if (StopRequested())
                return EraseOutcome(false);
            regs_.Reset();
            regs_.REG4ON();
        }
        EraseRange one = range;
        one.firstSector = sector;
        one.start = part->SectorStart(sector);
        one.end = part->SectorEnd(sector, range.size);
        report_.LogMessage("Erasing Flash sector " + std::to_string(sector) + " (" +
                           RangeText(one.start, one.end) + ")");
        commands_.SendSectorErase29F(one.start);
        StatusAt(one.start);
        erased = ErasedAfter(
            WaitEmbedded(part->sectorEraseMaxNs, kErasePollMs, part->timeLimitFlag), one);
    }
    return EraseOutcome(erased);
}

// The AT29C256 chip erase. It has no sectors to erase on their own (its
// 64-byte sectors are erased as each is written).
Outcome FlashProgramming::EraseFlash29C() {
    BoardRegisters& board = regs_.board;
    if (eraseSector >= 0)
        return RefuseSector("the AT29C256 erases each 64-byte sector as it writes it");
    flashId_.ReadFlashID();
    if (!flashId_.IdentityMatches())
        return Outcome::Refused;
    const FlashPart* part = flashId_.PartInSocket();
    regs_.Reset();
    report_.LogMessage("Erasing Flash chip");
    board.AddressLow = 0;
    board.AddressMid = 0;
    board.AddressHigh = 0;
    addr_.SETADR_FLASH();
    commands_.SendChipErase29C();
    EraseRange range;
    range.size = flashId_.SizeInSocket();
    range.end = range.size;
    return EndErase(WaitEmbedded(part->chipEraseMaxNs, kErasePollMs, false), range);
}

}  // namespace voltrix
