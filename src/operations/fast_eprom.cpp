#include "operations/fast_eprom.h"

#include <algorithm>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "base/stop_request.h"
#include "hardware/addressing.h"
#include "hardware/fast_latches.h"
#include "hardware/registers.h"
#include "hardware/timing.h"
#include "operations/eprom_algorithms.h"
#include "operations/programming_report.h"

namespace voltrix {

namespace {

// The EPROM programming waveforms: address, data and VPP set up 2 us before
// the pulse's falling edge (tAS, tDS, tVPS, tOES, tCES), data and OE/VPP
// held 2 us after its rising edge (tDH, tOEH), the outputs valid 150 ns
// after OE falls (tOE), 450 ns after chip enable falls (tCE of the NMOS
// 2732, the slowest part), and off again 130 ns after either rises (tDF).
constexpr std::uint64_t kSetUpNs = 2'000;
constexpr std::uint64_t kHoldNs = 2'000;
constexpr std::uint64_t kOutputValidNs = 150;
constexpr std::uint64_t kChipEnableValidNs = 450;
constexpr std::uint64_t kOutputFloatNs = 130;

constexpr std::uint8_t kErased = 0xFF;
constexpr int kReg0 = 0, kReg1 = 1, kReg2 = 2, kReg3 = 3, kReg4 = 4;
constexpr std::uint8_t kReg3ChipDisabled = 0x80;
constexpr std::uint8_t kReg3Reg4Off = 0x40;
constexpr std::uint8_t kReg3Program = 0x04;  // PGM of the 27C010/020
constexpr std::uint8_t kReg1Program = 0x40;  // PGM of the 2764/27128
constexpr std::uint8_t kReg0OutputsOff = 0x40;
constexpr std::uint8_t kReg0Vpp24 = 0x80;
constexpr std::uint8_t kReg0VppOn = kReg0Vpp24 | kReg0OutputsOff;

}  // namespace

Outcome FastEprom::ProgramBytes(int ledPeriod, ByteSteps steps) {
    BoardRegisters& board = regs_.board;
    const std::int32_t length = ctx_.selection.Range.End(
        std::clamp<std::int32_t>(ctx_.buffers.ProgramLength, 0, kProgramImageSize));
    fast_.Forget();
    for (std::int32_t i = ctx_.selection.Range.Begin(); i < length; ++i) {
        if (StopRequested())
            return Outcome::Cancelled;
        attemptsLeft_ = EpromAlgorithms::kAttempts;
        programByte_ = ctx_.buffers.ProgramImage[static_cast<std::size_t>(i)];
        board.CurrentAddress = i;
        if (programByte_ != kErased) {
            LoadAddress(i);
            if (!(this->*steps)())
                return Outcome::Failed;
        }
        if (i % ledPeriod == 0) {
            regs_.ToggleProgramLed();
            fast_.Resync(kReg0);
        }
        progress_.GoProgressiveBar1();
        if (i % 256 == 255)
            dialogs_.Refresh();
    }
    board.CurrentAddress = length;
    addr_.Endereco2Adr();
    return Outcome::Succeeded;
}

// The same register values as SETADR, each loaded only when it changes.
void FastEprom::LoadAddress(std::int32_t address) {
    BoardRegisters& board = regs_.board;
    const SelectionState& d = ctx_.selection;
    board.AddressLow = address & 0xFF;
    board.AddressMid = (address >> 8) & 0xFF;
    board.AddressHigh = address >> 16;
    fast_.Load(kReg1,
               static_cast<std::uint8_t>(
                   d.MidAddressMap[static_cast<std::size_t>(board.AddressMid)] | d.Reg1ExtraBits));
    fast_.Load(kReg3, static_cast<std::uint8_t>(
                          d.HighAddressMap[static_cast<std::size_t>(board.AddressHigh)] |
                          (fast_.Latch(kReg3) & 0xF0) | d.Reg3ExtraBits));
    fast_.Load(kReg2, static_cast<std::uint8_t>(board.AddressLow));
}

bool FastEprom::NextAttempt() {
    if (--attemptsLeft_ > 0)
        return true;
    progress_.ReportProgrammingFailure(programByte_);
    return false;
}

std::uint64_t FastEprom::PulseNs() const {
    if (fixedPulse_)
        return timing_.FixedPulseNs(EpromAlgorithms::k2732PulseNs);
    std::uint64_t ns = timing_.ProgramPulseNs();
    if (attemptsLeft_ < EpromAlgorithms::kLongPulsesBelow)
        ns += timing_.ExtraPulseNs();
    return ns;
}

bool FastEprom::PulseLineSteps() {
    // Where the strobe is a PGM pin, the chip stays enabled from the first
    // byte on.
    if (pulseReg_ != kReg3 || pulseBit_ != kReg3ChipDisabled)
        fast_.Load(kReg3, fast_.Changed(kReg3, 0, kReg3ChipDisabled));
    fast_.Load(kReg4, programByte_);
    std::uint8_t read = 0;
    do {
        if (!NextAttempt())
            return false;
        fast_.LoadAfter(pulseReg_, fast_.Changed(pulseReg_, 0, pulseBit_), kSetUpNs);
        EndPulse(pulseReg_, fast_.Changed(pulseReg_, pulseBit_, 0));
        fast_.LoadAfter(kReg3, fast_.Changed(kReg3, kReg3Reg4Off, 0), kHoldNs);
        fast_.Load(kReg0, fast_.Changed(kReg0, 0, kReg0OutputsOff));
        read = fast_.Read(kOutputValidNs);
        fast_.Load(kReg0, fast_.Changed(kReg0, kReg0OutputsOff, 0));
        fast_.LoadAfter(kReg3, fast_.Changed(kReg3, 0, kReg3Reg4Off), kOutputFloatNs);
    } while (read != programByte_);
    return true;
}

// The pulse began with the last load; this load ends it its width later.
// A pulse the PC made longer is counted as the exact routines count theirs.
void FastEprom::EndPulse(int reg, std::uint8_t value) {
    const std::uint64_t begun = fast_.MarkNs();
    const std::uint64_t width = PulseNs();
    fast_.LoadAfter(reg, value, width);
    timing_.CountPulse(fast_.MarkNs() - begun, width);
}

std::uint8_t FastEprom::ReadFirst() {
    fast_.Load(kReg3, fast_.Changed(kReg3, kReg3Reg4Off, 0));
    fast_.Load(kReg3, fast_.Changed(kReg3, 0, kReg3ChipDisabled));
    const std::uint8_t read = fast_.Read(kChipEnableValidNs);
    fast_.Load(kReg3, fast_.Changed(kReg3, kReg3ChipDisabled, 0));
    fast_.LoadAfter(kReg3, fast_.Changed(kReg3, 0, kReg3Reg4Off), kOutputFloatNs);
    return read;
}

// Between bytes the chip is deselected with register 4 on the bus. The
// pulse needs VPP set up on OE/VPP before chip enable falls; the verify
// read needs VPP back at a logic low, so OE/VPP goes to outputs-off first,
// and the bus changes hands only while the outputs are off.
bool FastEprom::OeVppSteps() {
    if (readFirst_ && ReadFirst() == programByte_)
        return true;
    fast_.Load(kReg4, programByte_);
    std::uint8_t read = 0;
    do {
        if (!NextAttempt())
            return false;
        fast_.Load(kReg0, fast_.Changed(kReg0, kReg0VppOn, 0));
        fast_.LoadAfter(kReg3, fast_.Changed(kReg3, 0, kReg3ChipDisabled), kSetUpNs);
        EndPulse(kReg3, fast_.Changed(kReg3, kReg3ChipDisabled, 0));
        fast_.LoadAfter(kReg0, fast_.Changed(kReg0, 0, kReg0Vpp24), kHoldNs);
        fast_.LoadAfter(kReg3, fast_.Changed(kReg3, kReg3Reg4Off, kReg3ChipDisabled), kHoldNs);
        fast_.Load(kReg0, fast_.Changed(kReg0, 0, kReg0OutputsOff));
        read = fast_.Read(kOutputValidNs);
        fast_.Load(kReg0, fast_.Changed(kReg0, kReg0OutputsOff, 0));
        fast_.LoadAfter(kReg3, fast_.Changed(kReg3, kReg3ChipDisabled, kReg3Reg4Off),
                        kOutputFloatNs);
    } while (read != programByte_);
    return true;
}

Outcome FastEprom::P2732() {
    exact_.SetUp2732();
    fixedPulse_ = true;
    readFirst_ = true;
    return ProgramBytes(64, &FastEprom::OeVppSteps);
}

Outcome FastEprom::P27080() {
    exact_.SetUp27080();
    fixedPulse_ = false;
    readFirst_ = false;
    return ProgramBytes(1024, &FastEprom::OeVppSteps);
}

Outcome FastEprom::P2764_128() {
    exact_.SetUp2764_128();
    fixedPulse_ = false;
    pulseReg_ = kReg1;
    pulseBit_ = kReg1Program;
    const Outcome outcome = ProgramBytes(512, &FastEprom::PulseLineSteps);
    if (outcome != Outcome::Failed)
        addr_.CEOFF();
    return outcome;
}

Outcome FastEprom::P27256_040() {
    exact_.SetUp27256_040();
    fixedPulse_ = false;
    pulseReg_ = kReg3;
    pulseBit_ = kReg3ChipDisabled;
    return ProgramBytes(512, &FastEprom::PulseLineSteps);
}

Outcome FastEprom::P27010_020() {
    exact_.SetUp27010_020();
    fixedPulse_ = false;
    pulseReg_ = kReg3;
    pulseBit_ = kReg3Program;
    return ProgramBytes(512, &FastEprom::PulseLineSteps);
}

}  // namespace voltrix
