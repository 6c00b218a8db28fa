#pragma once

#include "app/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class Registers;

// The two-wire bus of the 24Cxx parts, bit-banged over the board's
// registers: SCL is the chip-enable line (CEOFF high, CEON low), SDA is
// data line 7, driven from register 4 bit 7 while register 4 is on the bus
// and read back through the status port. The program is always the master.
class SerialBus {
  public:
    // Longest wait for an acknowledge: well above the 5 ms (10 ms on older
    // parts) a 24Cxx write cycle takes, during which it does not answer.
    static constexpr int kAckTimeoutMs = 50;

    SerialBus(Context& ctx, Registers& regs, Addressing& addr, ByteReader& reader)
        : ctx_(ctx), regs_(regs), addr_(addr), reader_(reader) {}

    void Start24CXX();
    void Stop24CXX();
    // ProgramByte onto the bus; the acknowledge is sampled once into
    // DataByte (00h acknowledged, 80h not).
    void SendByte24CXX();
    // ProgramByte onto the bus, then WaitAck24CXX.
    void SendByteAck24CXX();
    // Waits up to kAckTimeoutMs for the part to pull SDA low, then gives the
    // acknowledge clock. When the part never answers, AckTimedOut() turns
    // true and DataByte is 80h.
    void WaitAck24CXX();
    // Eight bits, most significant first, into DataByte; the caller gives
    // the acknowledge clock.
    void ReadByte24CXX();
    // The master's acknowledge clock after a byte read: SDA low to ask for
    // the next byte, or left high (no acknowledge) after the last one.
    void Ack24CXX();
    void NoAck24CXX();

    bool AckTimedOut() const { return ackTimedOut_; }
    void ClearAckTimeout() { ackTimedOut_ = false; }

  private:
    void SendBits();

    Context& ctx_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
    bool ackTimedOut_ = false;
};

}  // namespace voltrix
