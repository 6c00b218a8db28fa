#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/context.h"

namespace voltrix {

class Addressing;
class ByteReader;
class Registers;

// The two-wire bus of the 24Cxx parts, bit-banged over the board's
// registers: SCL is the chip-enable line (CEOFF high, CEON low), SDA is
// data line 7, driven from register 4 bit 7 while register 4 is on the bus
// and read back through the status port. The program is always the master.
//
// Every line change keeps the standard-mode (100 kHz) minimums of the
// 24Cxx datasheets on the monotonic clock, whatever the port's speed: an
// edge waits until the time it must keep from an earlier edge has passed.
class SerialBus {
  public:
    // Longest wait for an acknowledge: well above the 5 ms (10 ms on older
    // parts) a 24Cxx write cycle takes, during which it does not answer.
    static constexpr int kAckTimeoutMs = 50;
    static constexpr std::uint64_t kAckTimeoutNs = kAckTimeoutMs * 1'000'000ULL;

    // Standard-mode minimums in nanoseconds.
    static constexpr std::uint64_t kLowNs = 4700;         // tLOW
    static constexpr std::uint64_t kHighNs = 4000;        // tHIGH
    static constexpr std::uint64_t kBusFreeNs = 4700;     // tBUF, stop to start
    static constexpr std::uint64_t kStartHoldNs = 4000;   // tHD;STA
    static constexpr std::uint64_t kStartSetupNs = 4700;  // tSU;STA
    static constexpr std::uint64_t kStopSetupNs = 4000;   // tSU;STO
    static constexpr std::uint64_t kDataSetupNs = 250;    // tSU;DAT
    static constexpr std::uint64_t kDataValidNs = 3450;   // tVD;DAT and tVD;ACK, maximum
    // A rising edge is the pull-up's or the driver's slow one, and a long
    // cable stretches it up to the standard-mode rise time tr (1 us): every
    // time that starts at a rising edge waits that much longer.
    static constexpr std::uint64_t kRiseNs = 1000;

    SerialBus(Context& ctx, Clock& clock, Registers& regs, Addressing& addr, ByteReader& reader)
        : ctx_(ctx), clock_(clock), regs_(regs), addr_(addr), reader_(reader) {}

    void Start24CXX();
    void Stop24CXX();
    // byte onto the bus; the acknowledge is sampled once into DataByte (00h
    // acknowledged, 80h not).
    void SendByte24CXX(std::uint8_t byte);
    // byte onto the bus, then WaitAck24CXX.
    void SendByteAck24CXX(std::uint8_t byte);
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
    void SendBits(std::uint8_t byte);
    // The bus lines, each moved by one register write.
    void SclHigh();
    void SclLow();
    void SdaDrive(std::int16_t level);  // register 4 bit 7 while it drives SDA
    void SdaOnBus();                    // REG4ON
    void SdaReleased();                 // REG4OFF
    // Waits until an acknowledge or a read bit driven after the last SCL
    // fall is valid on SDA, with the SDA line settled, then samples it.
    void SampleSda();
    // Runs write (one register write from its shadow) with its strobe no
    // sooner than notBeforeNs and returns the time its edge is counted
    // from: the write's return.
    std::uint64_t Timed(std::uint64_t notBeforeNs, void (Registers::*write)(std::uint64_t));
    // Register 3's shadow with the set bits set and the clear bits cleared.
    void SetShadow3(std::int16_t set, std::int16_t clear);
    void WaitUntil(std::uint64_t ns);

    Context& ctx_;
    Clock& clock_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
    bool ackTimedOut_ = false;

    // The edges the next ones are timed from. A line moves at the strobe
    // inside its register write, which the program cannot see; an edge is
    // counted from the moment that write has returned, by when it is surely
    // past, and the next write holds its strobe until the bus's minimum
    // has passed since then. A PC that takes the processor away anywhere
    // around the writes then only makes the time between edges longer.
    std::uint64_t sclRiseNs_ = 0;
    std::uint64_t sclFallNs_ = 0;
    std::uint64_t sclFallDoneNs_ = 0;  // the SCL fall's write over: the edge is behind
    std::uint64_t sdaChangeNs_ = 0;
    std::uint64_t sdaChangeDoneNs_ = 0;
    std::uint64_t lastWriteDoneNs_ = 0;
    std::uint64_t startNs_ = 0;  // SDA fall of the last start condition
    std::uint64_t stopNs_ = 0;   // SDA rise of the last stop condition
};

}  // namespace voltrix
