#include <string>

#include "base/number_text.h"
#include "base/platform.h"
#include "base/reporter.h"
#include "base/state.h"
#include "devices/selection_state.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/registers.h"
#include "operations/flash/flash_commands.h"
#include "operations/flash/flash_id.h"
#include "operations/flash/flash_parts.h"
#include "operations/flash/flash_programming.h"

namespace voltrix {

namespace {

constexpr std::uint8_t kToggleBit = 0x40;     // D6: toggles on every read while busy
constexpr std::uint8_t kTimeLimitBit = 0x20;  // D5: the embedded operation failed
// Erases take milliseconds to seconds: the status is read once a
// millisecond rather than as fast as the port goes.
constexpr int kErasePollMs = 1;

}  // namespace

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
    Platform& platform = ctx_.platform;
    regs_.REG4OFF();
    const std::uint64_t deadline = platform.MonotonicNs() + maximumNs + maximumNs / 2;
    std::uint8_t previous = ReadStatus();
    EmbeddedEnd end = EmbeddedEnd::Done;
    for (;;) {
        // The time is taken before the read, so a time-out is called only
        // on a read that began after the deadline and still shows status.
        const bool late = platform.ReadingNs(ClockReading::Check) >= deadline;
        const std::uint8_t read = ReadStatus();
        if (((read ^ previous) & kToggleBit) == 0)
            break;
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
            platform.Sleep(pauseMs);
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

Outcome FlashProgramming::RefuseSector(const std::string& why) {
    report_.LogMessage("*** No sector erase: " + why + " ***");
    ctx_.s.RefusalKind = Refusal::NoSuchSector;
    ctx_.s.RefusalReason = why;
    report_.PlaySoundEvent(Sound::Error);
    return Outcome::Refused;
}

Outcome FlashProgramming::EndErase(EmbeddedEnd end, std::uint32_t start) {
    BoardRegisters& board = regs_.board;
    if (end == EmbeddedEnd::Done) {
        board.CurrentAddress = static_cast<std::int32_t>(start);
        addr_.Endereco2Adr();
        regs_.REG4OFF();
        addr_.SETADR_FLASH();
        const std::uint8_t first = ReadStatus();
        if (first == 0xFF) {
            report_.LogMessage("Flash Erased Successfully");
            report_.PlaySoundEvent(Sound::Ok);
            return Outcome::Succeeded;
        }
        report_.LogMessage("*** Erase Failure: " + HexText(start) + "h reads " + HexText(first) +
                           "h after the erase ended (a protected sector?) ***");
    } else if (end == EmbeddedEnd::TimeLimit) {
        report_.LogMessage("*** Erase Failure: the chip reports its erase failed (D5) ***");
    } else {
        report_.LogMessage("*** Erase Failure: the chip did not end its erase in time ***");
    }
    report_.RaiseErrorAlert();
    report_.PlaySoundEvent(Sound::Error);
    return Outcome::Failed;
}

// Chip erase, or the sector eraseSector, of a 29F or 39SF part, after its
// identifier has been checked against the selected row.
Outcome FlashProgramming::EraseFlash29F() {
    BoardRegisters& board = regs_.board;
    flashId_.ReadFlashID();
    if (!flashId_.IdentityMatches())
        return Outcome::Refused;
    const FlashPart* part = FlashPartOf(ctx_.selection.Device);
    if (part == nullptr)
        return Outcome::NotAvailable;
    const auto size = static_cast<std::uint32_t>(ctx_.selection.DeviceSize);
    std::uint32_t start = 0;
    std::uint64_t maximum = part->chipEraseMaxNs;
    regs_.Reset();
    regs_.REG4ON();
    if (eraseSector >= 0) {
        const auto sectors = part->Sectors(size);
        if (static_cast<std::size_t>(eraseSector) >= sectors)
            return RefuseSector("sector " + std::to_string(eraseSector) + " does not exist; " +
                                std::string(Descriptor(ctx_.selection.Device).name).substr(6) +
                                " has " + std::to_string(sectors) + ", 0 to " +
                                std::to_string(sectors - 1));
        const auto sector = static_cast<std::size_t>(eraseSector);
        start = part->SectorStart(sector);
        maximum = part->sectorEraseMaxNs;
        report_.LogMessage("Erasing Flash sector " + std::to_string(sector) + " (" +
                           HexText(start) + "h-" + HexText(part->SectorEnd(sector, size) - 1) +
                           "h)");
        commands_.SendSectorErase29F(start);
    } else {
        report_.LogMessage("Erasing Flash chip");
        commands_.SendChipErase29F();
    }
    // Status reads at the erased range's first byte.
    board.CurrentAddress = static_cast<std::int32_t>(start);
    addr_.Endereco2Adr();
    board.Reg3Value = static_cast<std::int16_t>(board.Reg3Value | 0x80);
    addr_.SETADR_FLASH();
    return EndErase(WaitEmbedded(maximum, kErasePollMs, part->timeLimitFlag), start);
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
    const FlashPart* part = FlashPartOf(ctx_.selection.Device);
    regs_.Reset();
    report_.LogMessage("Erasing Flash chip");
    board.AddressLow = 0;
    board.AddressMid = 0;
    board.AddressHigh = 0;
    addr_.SETADR_FLASH();
    commands_.SendChipErase29C();
    return EndErase(WaitEmbedded(part->chipEraseMaxNs, kErasePollMs, false), 0);
}

}  // namespace voltrix
