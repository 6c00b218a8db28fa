#pragma once

#include <cstdint>

#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"

namespace voltrix {

class Addressing;
class EpromAlgorithms;
class FastLatches;
class ProgrammingReport;
class Registers;
class Timing;

// The five EPROM programming algorithms in fast sequences: each set-up is
// the exact one, then every byte is built from the register map and the
// part's programming waveforms in the fewest loads that keep the datasheet
// times (2 us set-up of address, data and VPP before the pulse, 2 us hold
// after it, output valid before the verify read). The chip stays enabled
// where the strobe is another pin, the data latch is loaded once per byte,
// FFh bytes are not visited, and one read verifies each pulse. The pulse
// widths, the attempt count and the long pulses from the 56th are those of
// the exact algorithms.
class FastEprom {
  public:
    FastEprom(Context& ctx, Dialogs& dialogs, Registers& regs, Timing& timing, Addressing& addr,
              EpromAlgorithms& exact, ProgrammingReport& progress, FastLatches& fast)
        : ctx_(ctx),
          dialogs_(dialogs),
          regs_(regs),
          timing_(timing),
          addr_(addr),
          exact_(exact),
          progress_(progress),
          fast_(fast) {}

    Outcome P2732();
    Outcome P2764_128();
    Outcome P27256_040();
    Outcome P27010_020();
    Outcome P27080();

  private:
    using ByteSteps = bool (FastEprom::*)();

    // The byte loop: FFh bytes only count; a stop ends it between bytes.
    Outcome ProgramBytes(int ledPeriod, ByteSteps steps);
    void LoadAddress(std::int32_t address);
    bool NextAttempt();
    std::uint64_t PulseNs() const;
    void EndPulse(int reg, std::uint8_t value);

    // A strobe line (chip enable or a PGM pin) pulsed low; the VPP pin
    // stays at VPP throughout.
    bool PulseLineSteps();
    // Chip enable pulsed low with VPP on the OE/VPP pin, which drops to a
    // logic low for the verify read.
    bool OeVppSteps();
    // Reads the byte at the address set, with register 4 off the bus.
    std::uint8_t ReadFirst();

    Context& ctx_;
    Dialogs& dialogs_;
    Registers& regs_;
    Timing& timing_;
    Addressing& addr_;
    EpromAlgorithms& exact_;
    ProgrammingReport& progress_;
    FastLatches& fast_;

    // The line each pulse drives low: register and bit.
    int pulseReg_ = 3;
    std::uint8_t pulseBit_ = 0x80;
    bool fixedPulse_ = false;  // the 2732's fixed pulse, no long pulses
    bool readFirst_ = false;   // an equal byte is not pulsed
    std::int16_t attemptsLeft_ = 0;
    std::uint8_t programByte_ = 0;
};

}  // namespace voltrix
