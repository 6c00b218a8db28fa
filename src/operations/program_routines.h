#pragma once

#include "base/context.h"
#include "base/device_descriptor.h"
#include "base/outcome.h"
#include "operations/fast_eprom.h"
#include "operations/flash/fast_flash.h"
#include "operations/flash/fast_pages.h"

namespace voltrix {

class Addressing;
class EpromAlgorithms;
class FastLatches;
class FlashProgramming;
class ProgrammingReport;
class Registers;
class SerialEeprom;
class Timing;

// The programming routine of every algorithm a device row names, in its
// exact sequence and, where it has one, its fast sequence: the one place
// that maps a row's algorithm to the routine that programs it, so a chip of
// a known family is one row that names its algorithm. An algorithm without
// a fast sequence keeps its exact one in fast mode too.
class ProgramRoutines {
  public:
    ProgramRoutines(Context& ctx, Clock& clock, Dialogs& dialogs, Registers& regs, Timing& timing,
                    Addressing& addr, EpromAlgorithms& eprom, FlashProgramming& flash,
                    SerialEeprom& serial, ProgrammingReport& progress, FastLatches& fast)
        : eprom_(eprom),
          flash_(flash),
          serial_(serial),
          fastEprom_(ctx, dialogs, regs, timing, addr, eprom, progress, fast),
          fastFlash_(ctx, clock, regs, flash, progress, fast),
          fastPages_(ctx, clock, fast) {}

    // Whether the algorithm has a routine here.
    static bool Has(ProgramAlgorithm algorithm);
    // Runs the algorithm's routine: its fast sequence when fast is asked and
    // it has one, else its exact one. NotAvailable when it has no routine.
    Outcome Run(ProgramAlgorithm algorithm, bool fast);

  private:
    struct Routine;
    static const Routine kRoutines[];
    static const Routine* Find(ProgramAlgorithm algorithm);

    // The exact 28F010 routine with its byte steps in the fast sequence.
    Outcome Fast28F010();
    // The exact page routine (routine) with the fast page steps.
    Outcome WithFastPages(Outcome (FlashProgramming::*routine)());

    EpromAlgorithms& eprom_;
    FlashProgramming& flash_;
    SerialEeprom& serial_;
    FastEprom fastEprom_;
    FastFlash fastFlash_;
    FastPages fastPages_;
};

}  // namespace voltrix
