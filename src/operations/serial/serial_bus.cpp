#include "operations/serial/serial_bus.h"

#include "app/platform.h"
#include "app/state.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {
constexpr std::int16_t kSdaHigh = 0x80;
constexpr std::int16_t kSdaLow = 0x00;
constexpr std::uint8_t kSdaBit = 0x80;
}  // namespace

// SDA falls while SCL is high.
void SerialBus::Start24CXX() {
    State& s = ctx_.s;
    addr_.CEON();
    s.Reg4Value = kSdaHigh;
    regs_.SetReg4();
    regs_.REG4ON();
    addr_.CEOFF();
    s.Reg4Value = kSdaLow;
    regs_.SetReg4();
    addr_.CEON();
}

// SDA rises while SCL is high.
void SerialBus::Stop24CXX() {
    State& s = ctx_.s;
    addr_.CEON();
    s.Reg4Value = kSdaLow;
    regs_.SetReg4();
    regs_.REG4ON();
    addr_.CEOFF();
    s.Reg4Value = kSdaHigh;
    regs_.SetReg4();
    addr_.CEON();
}

// The data bit changes only while SCL is low.
void SerialBus::SendBits() {
    State& s = ctx_.s;
    regs_.REG4ON();
    s.Reg4Value = s.ProgramByte;
    for (int bit = 0; bit < 8; ++bit) {
        regs_.SetReg4();
        addr_.CEOFF();
        addr_.CEON();
        s.Reg4Value = static_cast<std::int16_t>((s.Reg4Value * 2) & 0xFF);
    }
}

void SerialBus::SendByte24CXX() {
    State& s = ctx_.s;
    SendBits();
    regs_.REG4OFF();
    ctx_.platform.Sleep(1);
    reader_.GetNibbles24CXX();
    s.DataByte = static_cast<std::uint8_t>(s.DataByte & kSdaBit);
    addr_.CEOFF();
    addr_.CEON();
}

void SerialBus::SendByteAck24CXX() {
    SendBits();
    WaitAck24CXX();
}

void SerialBus::WaitAck24CXX() {
    State& s = ctx_.s;
    regs_.REG4OFF();
    bool acked = false;
    for (int waited = 0; waited < kAckTimeoutMs && !acked; ++waited) {
        ctx_.platform.Sleep(1);
        reader_.GetNibbles24CXX();
        acked = (s.DataByte & kSdaBit) == 0;
    }
    if (!acked) {
        ackTimedOut_ = true;
        s.DataByte = kSdaBit;
    }
    addr_.CEOFF();
    ctx_.platform.Sleep(1);
    addr_.CEON();
}

// Each bit is sampled while SCL is high.
void SerialBus::ReadByte24CXX() {
    State& s = ctx_.s;
    regs_.REG4OFF();
    unsigned value = 0;
    for (int bit = 0; bit < 8; ++bit) {
        addr_.CEON();
        addr_.CEOFF();
        reader_.GetNibbles24CXX();
        value = value * 2 + ((s.DataByte & kSdaBit) ? 1u : 0u);
    }
    addr_.CEON();
    s.DataByte = static_cast<std::uint8_t>(value);
}

// Register 4 holds 00h during a read, so switching it on pulls SDA low.
void SerialBus::Ack24CXX() {
    regs_.REG4ON();
    addr_.CEOFF();
    addr_.CEON();
}

void SerialBus::NoAck24CXX() {
    regs_.REG4OFF();
    addr_.CEOFF();
    addr_.CEON();
}

}  // namespace voltrix
