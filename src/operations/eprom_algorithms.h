#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"

namespace voltrix {

class Addressing;
class ByteReader;
class ProgrammingReport;
class Registers;
class Reporter;
class Timing;

// The five EPROM programming algorithms, one per pin-out group. Each writes
// ProgramImage[0 .. ProgramLength - 1] to device addresses 0 .. ProgramLength
// - 1: address and data on the socket, a pulse, a read-back, and more pulses
// until the byte reads back right or 254 pulses have been given.
class EpromAlgorithms {
  public:
    EpromAlgorithms(Context& ctx, Clock& clock, Dialogs& dialogs, Reporter& report, Registers& regs,
                    Timing& timing, Addressing& addr, ByteReader& reader,
                    ProgrammingReport& progress)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          report_(report),
          regs_(regs),
          timing_(timing),
          addr_(addr),
          reader_(reader),
          progress_(progress) {}

    // Each returns Failed when a byte did not take (reported), Cancelled
    // when a stop ended the walk, else Succeeded.
    Outcome P2732();
    Outcome P2764_128();
    Outcome P27256_040();
    Outcome P27010_020();
    Outcome P27080();

    // Each algorithm's set-up before its first byte (register 0, the
    // voltage settling, the start message), shared with the fast sequences.
    void SetUp2732();
    void SetUp2764_128();
    void SetUp27256_040();
    void SetUp27010_020();
    void SetUp27080();
    // The programming pulse's 2732 length, the pulses an attempt counter
    // starts with and the counter value below which pulses are long.
    static constexpr std::uint64_t k2732PulseNs = 5'000'000;
    static constexpr std::int16_t kAttempts = 255;         // 254 pulses at most
    static constexpr std::int16_t kLongPulsesBelow = 200;  // from the 56th pulse on

  private:
    using ByteSteps = bool (EpromAlgorithms::*)();
    using Pulse = void (EpromAlgorithms::*)();

    // Set-up pieces.
    void SetUpRegister0(bool voltageBits, std::int16_t orBits);
    void WaitVppSettling();
    void LogStarted();

    // The common byte loop; false from the steps ends the run (failure
    // reported).
    Outcome ProgramImageBytes(int ledPeriod, ByteSteps steps);
    Outcome WalkImageBytes(std::int32_t length, int ledPeriod, ByteSteps steps);
    // Counts one attempt; at the last one reports the failure and returns false.
    bool NextAttempt();
    void LatchProgramByte();
    // The pulse width: short pulses first, lengthened from the 56th pulse on.
    void PulseWidth();
    // Waits after the pulse, reads the byte back; true when it took the value.
    bool ReadBack(bool switchOutputs);
    // Reads the byte first; an already equal byte is not programmed.
    void SkipIfEqual();

    // Pulses until the byte reads back right or the attempts run out.
    bool PulseUntilVerified(Pulse pulse, bool switchOutputs);
    // Drives one bit of a register low for the pulse width, then high again.
    void PulseShadowBitLow(std::int16_t& shadow, void (Registers::*write)(), std::int16_t bit);

    // The byte steps and the programming pulse of each algorithm.
    void Pulse2732();
    void Pulse2764_128();
    void Pulse27256_040();
    void Pulse27010_020();
    void Pulse27080();
    bool Steps2732();
    bool Steps2764_128();
    bool Steps27256_040();
    bool Steps27010_020();
    bool Steps27080();

    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Reporter& report_;
    Registers& regs_;
    Timing& timing_;
    Addressing& addr_;
    ByteReader& reader_;
    ProgrammingReport& progress_;
    std::int16_t attemptsLeft_ = 0;
    // The image byte being programmed (FFh once it reads back as the image
    // has it).
    std::uint8_t programByte_ = 0;
};

}  // namespace voltrix
