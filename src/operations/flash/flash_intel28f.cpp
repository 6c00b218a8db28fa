#include <algorithm>
#include <string>

#include "base/buffer_state.h"
#include "base/number_text.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/stop_request.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "operations/flash/fast_flash.h"
#include "operations/flash/flash_commands.h"
#include "operations/flash/flash_id.h"
#include "operations/flash/flash_programming.h"
#include "operations/programming_report.h"

namespace voltrix {

namespace {

// The 28F010 quick-pulse and quick-erase algorithms: a program pulse of
// 10 us (tWHWH1) then 6 us (tWHGL) before the verify read, at most 25
// pulses a byte; an erase pulse of 10 ms (tWHWH2), at most 1000.
constexpr std::uint8_t kReadArray = 0x00;
constexpr std::uint8_t kProgramSetup = 0x40;
constexpr std::uint8_t kProgramVerify = 0xC0;
constexpr std::uint8_t kEraseSetup = 0x20;
constexpr std::uint8_t kEraseVerify = 0xA0;
constexpr std::uint64_t kProgramPulseNs = 10'000;
constexpr std::uint64_t kVerifyDelayNs = 6'000;
constexpr int kErasePulseMs = 10;
constexpr int kProgramPulses = 25;
constexpr int kErasePulses = 1000;
constexpr std::int16_t kChipEnableOff = 0x80;

}  // namespace

int FlashProgramming::SetShadows28F() {
    BoardRegisters& board = regs_.board;
    addr_.Endereco2Adr();
    board.Reg1Value = static_cast<std::int16_t>(
        ctx_.selection.MidAddressMap[static_cast<std::size_t>(board.AddressMid)] |
        ctx_.selection.Reg1ExtraBits);
    board.Reg2Value = static_cast<std::int16_t>(board.AddressLow);
    board.Reg3Value = static_cast<std::int16_t>(
        ctx_.selection.HighAddressMap[static_cast<std::size_t>(board.AddressHigh)] |
        ctx_.selection.Reg3ExtraBits | kChipEnableOff);
    return board.Reg3Value;
}

// A command or data write at CurrentAddress; register 4 drives the bus.
void FlashProgramming::Write28F(std::uint8_t data) {
    BoardRegisters& board = regs_.board;
    const int reg3 = SetShadows28F();
    regs_.REG4ON();
    commands_.WriteCycle29F(board.Reg1Value, board.Reg2Value, reg3, data);
    board.Reg3Value = static_cast<std::int16_t>(reg3);
}

bool FlashProgramming::ProgramByte28F(std::uint8_t data) {
    for (int pulse = 0; pulse < kProgramPulses; ++pulse) {
        Write28F(kProgramSetup);
        Write28F(data);
        clock_.WaitNs(kProgramPulseNs);
        Write28F(kProgramVerify);
        clock_.WaitNs(kVerifyDelayNs);
        regs_.REG4OFF();
        const std::uint8_t read = ReadStatus();
        regs_.REG4ON();
        if (read == data)
            return true;
    }
    programByte_ = data;
    return false;
}

Outcome FlashProgramming::P28F010() {
    BoardRegisters& board = regs_.board;
    Progress& progress = ctx_.progress;
    flashId_.ReadFlashID();
    if (!flashId_.IdentityMatches())
        return Outcome::Refused;
    report_.LogMessage("Device ID# " + flashId_.FlashID() + " - Start programming");
    const std::int32_t limit = std::min<std::int32_t>(ctx_.selection.DeviceSize, kProgramImageSize);
    const std::int32_t length =
        ctx_.selection.Range.End(std::max(0, std::min(ctx_.buffers.CodeLength, limit)));
    progress.SetMax(length / 256);
    regs_.Reset();
    commands_.Vpp1(true);
    if (fast28F != nullptr)
        fast28F->BeginP28F010();
    bool failed = false;
    bool stopped = false;
    for (std::int32_t address = ctx_.selection.Range.Begin(); address < length && !failed;
         ++address) {
        if (StopRequested()) {
            stopped = true;
            break;
        }
        if (address % 256 == 0)
            progress.SetValue(std::min(progress.Value() + 1, progress.Max()));
        const std::uint8_t data = ctx_.buffers.ProgramImage[static_cast<std::size_t>(address)];
        // FFh is the erased state: no pulse changes it, the verify shows it.
        if (data == 0xFF)
            continue;
        board.CurrentAddress = address;
        if (fast28F != nullptr) {
            failed = !fast28F->ProgramByte28F(address, data);
            programByte_ = data;
        } else {
            failed = !ProgramByte28F(data);
        }
    }
    board.CurrentAddress = std::min(board.CurrentAddress, std::max(length - 1, 0));
    Write28F(kReadArray);
    commands_.Vpp1(false);
    if (failed) {
        progress_.ReportProgrammingFailure(programByte_);
        return Outcome::Failed;
    }
    return stopped ? Outcome::Cancelled : Outcome::Succeeded;
}

// Every byte programmed to 00h first (the erase must not deplete cells that
// hold 1s), then erase pulses, each followed by erase verify from the first
// byte that did not yet read FFh.
Outcome FlashProgramming::EraseFlash28F() {
    BoardRegisters& board = regs_.board;
    if (eraseSector >= 0)
        return RefuseSector("this part is erased as a whole");
    flashId_.ReadFlashID();
    if (!flashId_.IdentityMatches())
        return Outcome::Refused;
    const auto size = static_cast<std::int32_t>(ctx_.selection.DeviceSize);
    report_.LogMessage("Erasing Flash chip");
    regs_.Reset();
    commands_.Vpp1(true);
    Outcome outcome = Outcome::Succeeded;
    for (std::int32_t address = 0; address < size; ++address) {
        if (StopRequested()) {
            outcome = Outcome::Cancelled;
            break;
        }
        board.CurrentAddress = address;
        if (!ProgramByte28F(0x00)) {
            report_.LogMessage(
                "*** Erase Failure: " + HexText(static_cast<std::uint32_t>(address)) +
                "h does not program to 0h before the erase ***");
            outcome = Outcome::Failed;
            break;
        }
    }
    std::int32_t verified = 0;
    for (int pulse = 0; outcome == Outcome::Succeeded && verified < size; ++pulse) {
        if (pulse == kErasePulses) {
            report_.LogMessage(
                "*** Erase Failure: " + HexText(static_cast<std::uint32_t>(verified)) +
                "h still reads " + HexText(board.DataByte) + "h after " +
                std::to_string(kErasePulses) + " erase pulses ***");
            outcome = Outcome::Failed;
            break;
        }
        board.CurrentAddress = 0;
        Write28F(kEraseSetup);
        Write28F(kEraseSetup);
        clock_.Sleep(kErasePulseMs);
        for (; verified < size; ++verified) {
            board.CurrentAddress = verified;
            Write28F(kEraseVerify);
            clock_.WaitNs(kVerifyDelayNs);
            regs_.REG4OFF();
            const std::uint8_t read = ReadStatus();
            regs_.REG4ON();
            if (read != 0xFF)
                break;
        }
    }
    board.CurrentAddress = 0;
    Write28F(kReadArray);
    commands_.Vpp1(false);
    if (outcome == Outcome::Succeeded) {
        report_.LogMessage("Flash Erased Successfully");
        report_.PlaySoundEvent(Sound::Ok);
    } else if (outcome == Outcome::Failed) {
        report_.RaiseErrorAlert();
        report_.PlaySoundEvent(Sound::Error);
    }
    return outcome;
}

}  // namespace voltrix
