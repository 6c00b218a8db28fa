#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"
#include "buffers/buffer_diff.h"
#include "operations/command_choices.h"
#include "operations/device_walk.h"

namespace voltrix {

class Addressing;
class FastLatches;
class ByteReader;
class CommandScreen;
class ProgrammingOptions;
class Registers;
class Reporter;
class SerialEeprom;

// Verify: the chip against the programming image built from the code buffer.
class Verifier {
  public:
    Verifier(Context& ctx, Clock& clock, Dialogs& dialogs, Reporter& report, Registers& regs,
             Addressing& addr, ByteReader& reader, FastLatches& fast, ProgrammingOptions& options,
             SerialEeprom& serial, CommandScreen& screen)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          report_(report),
          regs_(regs),
          addr_(addr),
          options_(options),
          serial_(serial),
          screen_(screen),
          walk_(ctx, dialogs, regs, reader, fast) {}

    // The chosen areas' verifies, code first; what the Verify button and the
    // Program command run.
    Outcome RunVerify(const CommandChoices& choices);
    Outcome VerifyCode(ByteLane lane);
    Outcome VerifyData();
    void ReportVerifyMismatch();
    // Every byte the last code verify found different (address, expected,
    // found), the first DifferenceList::kMaxListed of them with the count
    // of all; empty after a verify that matched.
    const DifferenceList& Differences() const { return differences_; }
    // The last verify of a serial part ended because it stopped answering.
    bool PartSilent() const { return partSilent_; }
    // The bytes of the image a parallel verify compares with the chip when
    // the image holds lane.
    std::int32_t VerifyLength(ByteLane lane) const;

  private:
    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    ProgrammingOptions& options_;
    SerialEeprom& serial_;
    CommandScreen& screen_;
    DeviceWalk walk_;
    std::int32_t failingAddress_ = 0;
    DifferenceList differences_;
    bool partSilent_ = false;
};

}  // namespace voltrix
