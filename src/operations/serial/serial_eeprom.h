#pragma once

#include <cstdint>

#include "app/context.h"

namespace voltrix {

class Addressing;
class HexView;
class ProgrammingReport;
class Registers;
class Reporting;
class SerialBus;

// Read, program and verify of the 24Cxx serial EEPROMs over the two-wire
// bus. Up to 2 KiB (24C08, 24C16) a byte index j is addressed by the block
// bits of the select byte (A0h + 2 x (j div 256)) and one word-address
// byte; larger parts (24C32, 24C256) take select byte A0h and two
// word-address bytes, high first.
class SerialEeprom {
  public:
    SerialEeprom(Context& ctx, Reporting& report, Registers& regs, Addressing& addr, SerialBus& bus,
                 ProgrammingReport& progress, HexView& view)
        : ctx_(ctx),
          report_(report),
          regs_(regs),
          addr_(addr),
          bus_(bus),
          progress_(progress),
          view_(view) {}

    // The Read command for a serial part: Read24CXX in the read's frame of
    // messages and screen updates.
    void ReadSerialCode();
    // CodeLength bytes from address 0 into CodeBuffer. False when the part
    // stopped answering (already reported: a log line and the error alert).
    bool Read24CXX();
    // CodeBuffer onto the part in 16-byte pages, each followed by
    // acknowledge polling. A part that stops answering ends it through
    // ReportProgrammingFailure.
    void Program24CXX();
    // Reads the part over the bus and compares it with the CodeBuffer bytes
    // programming writes (CodeLength of them, at most the part's size).
    // False at the first difference: failingAddress is its index, DataByte
    // the byte read, ProgramByte the buffer byte. A part that stops
    // answering is logged and counts as a difference where it stopped.
    bool Verify24CXX(std::int32_t& failingAddress);

  private:
    bool TwoAddressBytes() const;
    std::int16_t SelectByte(std::int32_t index) const;
    // Start, select for writing and the word address of index; false when
    // the part did not acknowledge.
    bool Address24CXX(std::int32_t index);
    // Sequential read of count bytes from address 0; each byte goes to
    // take(index, byte), which returns false to end the read early. The
    // last byte read gets no acknowledge, then the stop condition.
    template <typename Take>
    bool ReadSequential(std::int32_t count, Take take);
    // A part that stopped answering: the stop condition and a log line.
    void EndSilentTransfer(const char* message);
    void LeaveSerialIdle();

    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Addressing& addr_;
    SerialBus& bus_;
    ProgrammingReport& progress_;
    HexView& view_;
};

}  // namespace voltrix
