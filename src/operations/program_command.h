#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"
#include "base/questions.h"
#include "operations/command_choices.h"

namespace voltrix {

class Addressing;
class BlankChecker;
class CommandScreen;
class EraseCommand;
class ProgrammingOptions;
class ProgrammingReport;
class ProgramRoutines;
class Registers;
class Reporter;
class Verifier;

// The Program command: confirmation, optional blank check, the routine of
// the selected device, the outcome, optional verify.
class ProgramCommand {
  public:
    ProgramCommand(Context& ctx, Clock& clock, Dialogs& dialogs, Questions& questions,
                   Reporter& report, Registers& regs, Addressing& addr, ProgrammingOptions& options,
                   BlankChecker& blank, Verifier& verifier, EraseCommand& erase,
                   ProgramRoutines& routines, ProgrammingReport& progress, CommandScreen& screen)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          questions_(questions),
          report_(report),
          regs_(regs),
          addr_(addr),
          options_(options),
          blank_(blank),
          verifier_(verifier),
          erase_(erase),
          routines_(routines),
          progress_(progress),
          screen_(screen) {}

    // The chosen areas' programming, code first; what the Program button
    // runs. An erase first that the row cannot take is refused before any
    // chip cycle.
    Outcome RunProgram(const CommandChoices& choices);
    Outcome ProgramCode(const CommandChoices& choices);
    Outcome ProgramData();
    // Command > Auto on the code area: one safety question, then the erase
    // (rows that have one), the blank check, the programming and the verify, each
    // only after the one before it succeeded.
    Outcome RunAuto(const CommandChoices& choices);

  private:
    std::int32_t ProgrammedLength() const;
    Outcome Program(const CommandChoices& choices);
    // The erase the choices ask for before programming, after the one
    // safety question; Succeeded when none is asked for.
    Outcome EraseFirstStep(const CommandChoices& choices);
    void LeaveBoardIdle();

    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Questions& questions_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    ProgrammingOptions& options_;
    BlankChecker& blank_;
    Verifier& verifier_;
    EraseCommand& erase_;
    ProgramRoutines& routines_;
    ProgrammingReport& progress_;
    CommandScreen& screen_;
};

}  // namespace voltrix
