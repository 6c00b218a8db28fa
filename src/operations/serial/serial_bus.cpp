#include "operations/serial/serial_bus.h"

#include <algorithm>

#include "base/state.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {
constexpr std::int16_t kSdaHigh = 0x80;
constexpr std::int16_t kSdaLow = 0x00;
constexpr std::uint8_t kSdaBit = 0x80;
constexpr std::int16_t kReg3Scl = 0x80;
constexpr std::int16_t kReg3Reg4OffBus = 0x40;
// fSCL at most 100 kHz: one rising edge of SCL per 10 us.
constexpr std::uint64_t kClockPeriodNs = 10'000;
}  // namespace

void SerialBus::WaitUntil(std::uint64_t ns) {
    const std::uint64_t now = clock_.MonotonicNs();
    if (now < ns)
        clock_.WaitNs(ns - now);
}

std::uint64_t SerialBus::Timed(std::uint64_t notBeforeNs, void (Registers::*write)(std::uint64_t)) {
    (regs_.*write)(notBeforeNs);
    lastWriteDoneNs_ = clock_.ReadingNs(ClockReading::Mark);
    return lastWriteDoneNs_;
}

void SerialBus::SetShadow3(std::int16_t set, std::int16_t clear) {
    BoardRegisters& board = regs_.board;
    board.Reg3Value = static_cast<std::int16_t>((board.Reg3Value | set) & ~clear & 0xFF);
}

void SerialBus::SclHigh() {
    if (regs_.board.Reg3Value & kReg3Scl) {
        addr_.CEOFF();
        return;
    }
    const std::uint64_t notBefore = std::max(
        {sclFallNs_ + kLowNs, sdaChangeNs_ + kDataSetupNs + kRiseNs, sclRiseNs_ + kClockPeriodNs});
    SetShadow3(kReg3Scl, 0);
    sclRiseNs_ = Timed(notBefore, &Registers::SetReg3At);
}

void SerialBus::SclLow() {
    if (!(regs_.board.Reg3Value & kReg3Scl)) {
        addr_.CEON();
        return;
    }
    std::uint64_t notBefore = sclRiseNs_ + kHighNs + kRiseNs;
    // A start condition in this high phase: SCL holds until tHD;STA is over.
    if (startNs_ > sclRiseNs_)
        notBefore = std::max(notBefore, startNs_ + kStartHoldNs);
    SetShadow3(0, kReg3Scl);
    sclFallNs_ = Timed(notBefore, &Registers::SetReg3At);
    sclFallDoneNs_ = lastWriteDoneNs_;
}

// With SCL high a falling SDA is a start condition and a rising one a stop;
// with SCL low the data bit changes. Only bit 7 of register 4 reaches a
// serial part (its socket wires SDA alone to the data lines), so a write
// that leaves bit 7 as it is would move nothing and is left out: the
// latch and its shadow keep the value they hold.
void SerialBus::SdaDrive(std::int16_t level) {
    BoardRegisters& board = regs_.board;
    const bool wasHigh = (board.Reg4Value & kSdaBit) != 0;
    const bool high = (level & kSdaBit) != 0;
    if (high == wasHigh)
        return;
    board.Reg4Value = level;
    if (board.Reg3Value & kReg3Reg4OffBus) {
        regs_.SetReg4();
        return;
    }
    const bool sclHigh = (board.Reg3Value & kReg3Scl) != 0;
    const bool start = sclHigh && wasHigh && !high;
    const bool stop = sclHigh && !wasHigh && high;
    std::uint64_t notBefore = 0;
    if (start)
        notBefore = std::max(sclRiseNs_ + kStartSetupNs + kRiseNs, stopNs_ + kBusFreeNs + kRiseNs);
    if (stop)
        notBefore = sclRiseNs_ + kStopSetupNs + kRiseNs;
    sdaChangeNs_ = Timed(notBefore, &Registers::SetReg4At);
    sdaChangeDoneNs_ = lastWriteDoneNs_;
    if (start)
        startNs_ = sdaChangeNs_;
    if (stop)
        stopNs_ = sdaChangeNs_;
}

// Register 4 onto data line 7 and off it again; both happen with SCL low.
void SerialBus::SdaOnBus() {
    SetShadow3(0, kReg3Reg4OffBus);
    sdaChangeNs_ = Timed(0, &Registers::SetReg3At);
    sdaChangeDoneNs_ = lastWriteDoneNs_;
}

void SerialBus::SdaReleased() {
    SetShadow3(kReg3Reg4OffBus, 0);
    sdaChangeNs_ = Timed(0, &Registers::SetReg3At);
    sdaChangeDoneNs_ = lastWriteDoneNs_;
}

// The part drives its acknowledge within tVD;ACK of the SCL fall; a line
// left to the pull-up rises within tr of its release. Both are counted
// from the end of their register writes, by when the edge is surely past.
void SerialBus::SampleSda() {
    WaitUntil(std::max(sclFallDoneNs_ + kDataValidNs, sdaChangeDoneNs_ + kRiseNs));
    reader_.GetNibbles24CXX();
}

// SDA falls while SCL is high.
void SerialBus::Start24CXX() {
    SclLow();
    SdaDrive(kSdaHigh);
    SdaOnBus();
    SclHigh();
    SdaDrive(kSdaLow);
    SclLow();
}

// SDA rises while SCL is high.
void SerialBus::Stop24CXX() {
    SclLow();
    SdaDrive(kSdaLow);
    SdaOnBus();
    SclHigh();
    SdaDrive(kSdaHigh);
    SclLow();
}

// The data bit changes only while SCL is low.
void SerialBus::SendBits(std::uint8_t byte) {
    SdaOnBus();
    std::int16_t value = byte;
    for (int bit = 0; bit < 8; ++bit) {
        SdaDrive(value);
        SclHigh();
        SclLow();
        value = static_cast<std::int16_t>((value * 2) & 0xFF);
    }
}

void SerialBus::SendByte24CXX(std::uint8_t byte) {
    BoardRegisters& board = regs_.board;
    SendBits(byte);
    SdaReleased();
    SampleSda();
    board.DataByte = static_cast<std::uint8_t>(board.DataByte & kSdaBit);
    SclHigh();
    SclLow();
}

void SerialBus::SendByteAck24CXX(std::uint8_t byte) {
    SendBits(byte);
    WaitAck24CXX();
}

// The part that is still busy keeps SDA high; the line is watched without
// a pause until it answers or the bound has passed.
void SerialBus::WaitAck24CXX() {
    BoardRegisters& board = regs_.board;
    SdaReleased();
    SampleSda();
    const std::uint64_t deadline = clock_.MonotonicNs() + kAckTimeoutNs;
    bool acked = (board.DataByte & kSdaBit) == 0;
    // The time is taken before each sample: the wait gives up only on a
    // sample begun after the deadline that still finds SDA high.
    for (bool late = false; !acked && !late;) {
        late = clock_.ReadingNs(ClockReading::Check) >= deadline;
        reader_.GetNibbles24CXX();
        acked = (board.DataByte & kSdaBit) == 0;
    }
    if (!acked) {
        ackTimedOut_ = true;
        board.DataByte = kSdaBit;
    }
    SclHigh();
    SclLow();
}

// Each bit is sampled while SCL is high: the part drove it after the last
// SCL fall, at least tLOW earlier, which is longer than its tVD;DAT.
void SerialBus::ReadByte24CXX() {
    BoardRegisters& board = regs_.board;
    SdaReleased();
    unsigned value = 0;
    for (int bit = 0; bit < 8; ++bit) {
        SclLow();
        SclHigh();
        reader_.GetNibbles24CXX();
        value = value * 2 + ((board.DataByte & kSdaBit) ? 1u : 0u);
    }
    SclLow();
    board.DataByte = static_cast<std::uint8_t>(value);
}

// Register 4 holds 00h during a read, so switching it on pulls SDA low.
void SerialBus::Ack24CXX() {
    SdaOnBus();
    SclHigh();
    SclLow();
}

void SerialBus::NoAck24CXX() {
    SdaReleased();
    SclHigh();
    SclLow();
}

}  // namespace voltrix
