#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/context.h"
#include "base/outcome.h"

namespace voltrix {

class FastLatches;
class FlashProgramming;
class ProgrammingReport;
class Registers;

// The byte programs of the 32-pin flash, the 29F kind and the 28F010 kind,
// in fast sequences. Both take WE# on the same pin. Chip enable
// stays low for the whole run and every cycle is a WE#-controlled write:
// the address and data latches loaded only where they change, WE# pulsed
// low, and the embedded program awaited by DATA# polling, one status read
// per poll with output enable cycled around it. The unlock cycles keep the
// byte's A15 and up, which both kinds of part ignore there (the AMD kind
// decodes A10-A0, the SST parts A14-A0), so no register is loaded only for
// them; 2AAAh goes out as AAAAh, whose two address bytes are one value.
// The 28F010 kind's quick-pulse program keeps its 10 us pulse from the data
// write to the verify command and its 6 us before the verify read.
class FastFlash {
  public:
    FastFlash(Context& ctx, Clock& clock, Registers& regs, FlashProgramming& exact,
              ProgrammingReport& progress, FastLatches& fast)
        : ctx_(ctx), clock_(clock), regs_(regs), exact_(exact), progress_(progress), fast_(fast) {}

    Outcome ProgramFlash();
    // The 28F010 kind's byte program, run by the exact routine's loop:
    // nothing known of the ports at its start, then up to 25 pulses a byte;
    // false when the byte never verified.
    void BeginP28F010();
    bool ProgramByte28F(std::int32_t address, std::uint8_t data);

  private:
    enum class Poll { Done, Wrong, Failed };
    // One write cycle of data at the address the register values give.
    void WriteCycle(std::uint8_t reg1, std::uint8_t reg2, std::uint8_t data,
                    std::uint64_t afterNs = 0);
    // Reads at the byte's address until the embedded program ends: Done
    // when it reads back data, Wrong when it ended with another value,
    // Failed when the part reports a failed operation or a read after the
    // deadline still finds it busy.
    Poll Await(std::uint8_t data, std::uint64_t deadlineNs);
    // Reads at the address on the board; the outputs go on no sooner than
    // the clock reads outputsOnNs.
    std::uint8_t ReadByte(std::uint64_t outputsOnNs = 0);
    bool ProgramByte(std::int32_t address);
    // Registers 1 and 3 of address on the 32-pin wiring (chip enabled).
    void UseAddress(std::int32_t address);

    Context& ctx_;
    Clock& clock_;
    Registers& regs_;
    FlashProgramming& exact_;
    ProgrammingReport& progress_;
    FastLatches& fast_;
    // Register 3 while a cycle writes (WE# low) and between cycles.
    std::uint8_t writing_ = 0;
    std::uint8_t idle_ = 0;
    std::uint8_t reg1_ = 0;  // A8-A15 of the byte
    std::uint64_t programMaxNs_ = 0;
    bool timeLimitFlag_ = false;
};

}  // namespace voltrix
