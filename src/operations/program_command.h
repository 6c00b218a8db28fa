#pragma once

#include <cstdint>

#include "base/context.h"
#include "base/outcome.h"

namespace voltrix {

class Addressing;
class BlankChecker;
class EpromAlgorithms;
class FlashProgramming;
class ProgrammingOptions;
class Registers;
class Reporter;
class SerialEeprom;
class Verifier;

// The Program command: confirmation, optional blank check, the routine of
// the selected device, the outcome, optional verify.
class ProgramCommand {
  public:
    ProgramCommand(Context& ctx, Reporter& report, Registers& regs, Addressing& addr,
                   ProgrammingOptions& options, BlankChecker& blank, Verifier& verifier,
                   EpromAlgorithms& eprom, FlashProgramming& flash, SerialEeprom& serial)
        : ctx_(ctx),
          report_(report),
          regs_(regs),
          addr_(addr),
          options_(options),
          blank_(blank),
          verifier_(verifier),
          eprom_(eprom),
          flash_(flash),
          serial_(serial) {}

    // The button: RunProgram, its outcome kept as the command's.
    void Program_button_Click();
    // The boxes' programming, code first.
    Outcome RunProgram();
    Outcome ProgramCode();
    Outcome ProgramData();

  private:
    // Runs the routine of the selected device; false when it has none.
    bool Dispatch();
    std::int32_t ProgrammedLength() const;
    Outcome Program();
    void LeaveBoardIdle();

    Context& ctx_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    ProgrammingOptions& options_;
    BlankChecker& blank_;
    Verifier& verifier_;
    EpromAlgorithms& eprom_;
    FlashProgramming& flash_;
    SerialEeprom& serial_;
};

}  // namespace voltrix
