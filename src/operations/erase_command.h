#pragma once

#include <optional>
#include <string>

#include "base/byte_lane.h"
#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"
#include "base/questions.h"
#include "operations/command_choices.h"

namespace voltrix {

class FlashProgramming;
class ProgrammingReport;
class Registers;
class Reporter;
class SerialEeprom;

// The Erase Flsh command, and the erase a program run asks for first: the
// flash parts by their chip or sector erase, the 28C256 and the 24Cxx by
// FFh written into every byte, each read back afterwards.
class EraseCommand {
  public:
    EraseCommand(Context& ctx, Clock& clock, Dialogs& dialogs, Questions& questions,
                 Reporter& report, Registers& regs, FlashProgramming& flash, SerialEeprom& serial,
                 ProgrammingReport& progress)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          questions_(questions),
          report_(report),
          regs_(regs),
          flash_(flash),
          serial_(serial),
          progress_(progress) {}

    // Whether the selected row has an erase routine.
    bool CanErase() const;
    // Why programming the selected row cannot begin with the erase asked
    // for, in a sentence; "" when it can.
    std::string EraseFirstRefusal(EraseFirst how) const;

    // What the Erase Flsh button runs; a 28C256's image is rebuilt in the
    // lane given. The safety question comes first unless the operator has
    // already answered one for the whole run (`ask` false).
    Outcome RunErase(ByteLane lane, bool ask = true);
    // The erase before programming: the whole chip, or the sectors that
    // hold the bytes below imageEnd (the run's image), with no question of
    // its own.
    Outcome EraseBeforeProgramming(EraseFirst how, std::uint32_t imageEnd, ByteLane lane);
    // What the last erase covered, when it succeeded; none after a failed
    // or refused one, or once forgotten.
    std::optional<ErasedSpan> LastErased() const { return lastErased_; }
    void ForgetLastErase() { lastErased_.reset(); }

  private:
    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Questions& questions_;
    Reporter& report_;
    Registers& regs_;
    FlashProgramming& flash_;
    SerialEeprom& serial_;
    ProgrammingReport& progress_;
    std::optional<ErasedSpan> lastErased_;
};

}  // namespace voltrix
