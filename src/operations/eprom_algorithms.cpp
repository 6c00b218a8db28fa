#include "operations/eprom_algorithms.h"

#include <algorithm>
#include <string>

#include "base/buffer_state.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/stop_request.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/registers.h"
#include "hardware/timing.h"
#include "operations/programming_report.h"

namespace voltrix {

namespace {

constexpr std::uint8_t kErased = 0xFF;
constexpr std::int16_t kReg3ChipDisabled = 0x80;

}  // namespace

// Register 0 before the first byte: the lamp, outputs off and, on models 5
// and 6, the voltage level for the parts that take 21 V or 25 V; then the
// bits that route the programming voltage to the part's VPP pin.
void EpromAlgorithms::SetUpRegister0(bool voltageBits, std::int16_t orBits) {
    State& s = ctx_.s;
    BoardRegisters& board = regs_.board;
    if (s.HardwareModel == 4) {
        board.Reg0Value = 0x4C;
    } else if (s.HardwareModel == 5 || s.HardwareModel == 6) {
        board.Reg0Value = 0x48;
        if (voltageBits && ctx_.selection.VoltageClass == 3) {
            if (ctx_.selection.ProgrammingVoltage == 21)
                board.Reg0Value = 0x4A;
            if (ctx_.selection.ProgrammingVoltage == 25)
                board.Reg0Value = 0x4B;
        }
    }
    board.Reg0Value = static_cast<std::int16_t>(board.Reg0Value | orBits);
    regs_.SetReg0();
}

void EpromAlgorithms::WaitVppSettling() {
    if (ctx_.selection.ProgrammingVoltage <= 12)
        return;
    report_.LogMessage("Wait 1500ms second VPP Settling");
    clock_.Sleep(1500);
}

void EpromAlgorithms::LogStarted() {
    report_.LogMessage("Programming Started... Wait ");
}

Outcome EpromAlgorithms::ProgramImageBytes(int ledPeriod, ByteSteps steps) {
    const std::int32_t length =
        std::clamp<std::int32_t>(ctx_.buffers.ProgramLength, 0, kProgramImageSize);
    timing_.ClearLongPulses();
    const Outcome outcome = WalkImageBytes(length, ledPeriod, steps);
    if (const std::string text = LongPulsesText(timing_.LongPulseTally()); !text.empty())
        report_.LogMessage(text);
    return outcome;
}

Outcome EpromAlgorithms::WalkImageBytes(std::int32_t length, int ledPeriod, ByteSteps steps) {
    // A range starts the walk at its first address and ends it at its end.
    const std::int32_t first = ctx_.selection.Range.Begin();
    length = ctx_.selection.Range.End(length);
    if (first > 0) {
        regs_.board.CurrentAddress = first;
        addr_.Endereco2Adr();
    }
    for (std::int32_t i = first; i < length; ++i) {
        // A stop ends the walk between bytes, never inside a pulse; the
        // Program command then takes the voltage off.
        if (StopRequested())
            return Outcome::Cancelled;
        attemptsLeft_ = kAttempts;
        programByte_ = ctx_.buffers.ProgramImage[static_cast<std::size_t>(i)];
        if (!(this->*steps)())
            return Outcome::Failed;
        addr_.IncADR();
        if (i % ledPeriod == 0)
            regs_.ToggleProgramLed();
        progress_.GoProgressiveBar1();
        if (i % 256 == 255)
            dialogs_.Refresh();
    }
    return Outcome::Succeeded;
}

bool EpromAlgorithms::NextAttempt() {
    --attemptsLeft_;
    if (attemptsLeft_ > 0)
        return true;
    progress_.ReportProgrammingFailure(programByte_);
    return false;
}

void EpromAlgorithms::LatchProgramByte() {
    regs_.REG4ON();
    regs_.board.Reg4Value = programByte_;
    regs_.SetReg4();
}

// Timed from the mark after the pulse's first write.
void EpromAlgorithms::PulseWidth() {
    timing_.ProgramPulseDelay();
    if (attemptsLeft_ < kLongPulsesBelow)
        timing_.ExtraPulseDelay();
}

bool EpromAlgorithms::ReadBack(bool switchOutputs) {
    timing_.Delay20Loops();
    if (switchOutputs)
        addr_.OEON();
    reader_.ReadBackByte();
    if (switchOutputs)
        addr_.OEOFF();
    return regs_.board.DataByte == programByte_;
}

bool EpromAlgorithms::PulseUntilVerified(Pulse pulse, bool switchOutputs) {
    do {
        if (!NextAttempt())
            return false;
        (this->*pulse)();
    } while (!ReadBack(switchOutputs));
    return true;
}

void EpromAlgorithms::PulseShadowBitLow(std::int16_t& shadow, void (Registers::*write)(),
                                        std::int16_t bit) {
    shadow = static_cast<std::int16_t>(shadow & ~bit);
    timing_.BeginPulse();
    (regs_.*write)();
    timing_.PulseBegun();
    PulseWidth();
    shadow = static_cast<std::int16_t>(shadow | bit);
    (regs_.*write)();
    timing_.EndPulse();
}

void EpromAlgorithms::SkipIfEqual() {
    if (regs_.board.DataByte == programByte_)
        programByte_ = kErased;
}

// 2732 family: chip enable pulsed low for 5 ms with the programming voltage
// on the OE/VPP pin.
void EpromAlgorithms::SetUp2732() {
    regs_.REG4ON();
    addr_.CEOEOFF();
    SetUpRegister0(true, 0);
    WaitVppSettling();
    LogStarted();
    addr_.OEON();
}

Outcome EpromAlgorithms::P2732() {
    SetUp2732();
    return ProgramImageBytes(64, &EpromAlgorithms::Steps2732);
}

bool EpromAlgorithms::Steps2732() {
    addr_.SETADR();
    regs_.VPP24_OFF();
    addr_.OEON();
    addr_.CEON();
    reader_.ReadBackByte();
    addr_.CEOFF();
    SkipIfEqual();
    if (programByte_ == kErased)
        return true;
    addr_.SETADR();
    return PulseUntilVerified(&EpromAlgorithms::Pulse2732, false);
}

// The 2732 family takes a fixed 5 ms pulse whatever the speed setting,
// lengthened to the part's datasheet width (the 50 ms standard pulse of
// every part of the group).
// Chip enable goes high before register 4 takes the bus: after a retry's
// read-back the chip's outputs are still on, and the two would drive the
// lines against each other.
void EpromAlgorithms::Pulse2732() {
    BoardRegisters& board = regs_.board;
    board.Reg4Value = programByte_;
    regs_.SetReg4();
    addr_.CEOFF();
    regs_.REG4ON();
    regs_.VPP24_ON();
    timing_.BeginPulse();
    addr_.CEON();
    timing_.PulseBegun();
    timing_.FixedPulseDelay(k2732PulseNs);
    addr_.CEOFF();
    timing_.EndPulse();
    regs_.VPP24_OFF();
    addr_.CEON();
}

// 2764/27128: the PGM pin (register 1 bit 6) pulsed low, chip enabled.
void EpromAlgorithms::SetUp2764_128() {
    regs_.REG4ON();
    addr_.CEOEOFF();
    SetUpRegister0(true, 0x10);
    WaitVppSettling();
    LogStarted();
}

Outcome EpromAlgorithms::P2764_128() {
    SetUp2764_128();
    const Outcome outcome = ProgramImageBytes(512, &EpromAlgorithms::Steps2764_128);
    if (outcome != Outcome::Failed)
        addr_.CEOFF();
    return outcome;
}

bool EpromAlgorithms::Steps2764_128() {
    if (programByte_ == kErased)
        return true;
    addr_.SETADR();
    addr_.CEON();
    return PulseUntilVerified(&EpromAlgorithms::Pulse2764_128, true);
}

void EpromAlgorithms::Pulse2764_128() {
    LatchProgramByte();
    PulseShadowBitLow(regs_.board.Reg1Value, &Registers::SetReg1, 0x40);
}

// 27256/27C256 and 27C4001/27C040: chip enable pulsed low; the programming
// voltage goes to pin 3 of the 28-pin parts, pin 1 of the 32-pin ones.
void EpromAlgorithms::SetUp27256_040() {
    regs_.REG4ON();
    addr_.CEOEOFF();
    // The 28-pin parts take it on pin 1 through the socket's pin 3, the
    // 32-pin ones on their pin 1.
    const DeviceDescriptor& device = Descriptor(ctx_.selection.Device);
    const std::uint32_t size = device.sizeBytes;
    SetUpRegister0(false, size == 32768 ? 0x10 : size == 524288 ? 0x20 : 0);
    LogStarted();
}

Outcome EpromAlgorithms::P27256_040() {
    SetUp27256_040();
    return ProgramImageBytes(512, &EpromAlgorithms::Steps27256_040);
}

bool EpromAlgorithms::Steps27256_040() {
    if (programByte_ == kErased)
        return true;
    addr_.SETADR();
    return PulseUntilVerified(&EpromAlgorithms::Pulse27256_040, true);
}

void EpromAlgorithms::Pulse27256_040() {
    LatchProgramByte();
    addr_.CEOEOFF();
    timing_.BeginPulse();
    addr_.CEON();
    timing_.PulseBegun();
    PulseWidth();
    addr_.CEOFF();
    timing_.EndPulse();
}

// 27C512 and 27C801/27C080: chip enable pulsed low with the programming
// voltage on the OE/VPP pin; the verify read follows with the voltage off.
void EpromAlgorithms::SetUp27080() {
    regs_.REG4ON();
    addr_.CEOEOFF();
    SetUpRegister0(false, 0);
    LogStarted();
    addr_.OEON();
}

Outcome EpromAlgorithms::P27080() {
    SetUp27080();
    return ProgramImageBytes(1024, &EpromAlgorithms::Steps27080);
}

bool EpromAlgorithms::Steps27080() {
    addr_.SETADR();
    addr_.CEON();
    reader_.ReadBackByte();
    addr_.CEOFF();
    SkipIfEqual();
    if (programByte_ == kErased)
        return true;
    return PulseUntilVerified(&EpromAlgorithms::Pulse27080, false);
}

// A retry follows a read-back with the chip selected and its outputs on:
// chip enable goes high, releasing the bus, before register 4 drives it and
// before VPP rises, so VPP is set up (tVPS, 2 us: the CEON write's own port
// accesses) before chip enable falls for the pulse.
void EpromAlgorithms::Pulse27080() {
    if ((regs_.board.Reg3Value & kReg3ChipDisabled) == 0)
        addr_.CEOFF();
    LatchProgramByte();
    regs_.VPP24_ON();
    timing_.BeginPulse();
    addr_.CEON();
    timing_.PulseBegun();
    PulseWidth();
    addr_.CEOFF();
    timing_.EndPulse();
    regs_.VPP24_OFF();
    addr_.CEON();
}

// 27C1001/27C010 and 27C2001/27C020: the PGM pin (register 3 bit 2) pulsed
// low with the chip enabled and its outputs off.
void EpromAlgorithms::SetUp27010_020() {
    regs_.REG4ON();
    addr_.CEON();
    addr_.OEOFF();
    SetUpRegister0(false, 0x20);
    LogStarted();
}

Outcome EpromAlgorithms::P27010_020() {
    SetUp27010_020();
    return ProgramImageBytes(512, &EpromAlgorithms::Steps27010_020);
}

bool EpromAlgorithms::Steps27010_020() {
    if (programByte_ == kErased)
        return true;
    addr_.SETADR();
    return PulseUntilVerified(&EpromAlgorithms::Pulse27010_020, true);
}

void EpromAlgorithms::Pulse27010_020() {
    LatchProgramByte();
    PulseShadowBitLow(regs_.board.Reg3Value, &Registers::SetReg3, 0x04);
}

}  // namespace voltrix
