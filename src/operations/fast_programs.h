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
class Timing;

// The programming routines that fast mode runs in their fast sequences,
// and the choice between them. An algorithm without one keeps its exact
// sequence in fast mode too.
class FastPrograms {
  public:
    FastPrograms(Context& ctx, Clock& clock, Dialogs& dialogs, Registers& regs, Timing& timing,
                 Addressing& addr, EpromAlgorithms& eprom, FlashProgramming& flash,
                 ProgrammingReport& progress, FastLatches& fast)
        : eprom_(ctx, dialogs, regs, timing, addr, eprom, progress, fast),
          flash_(ctx, clock, regs, flash, progress, fast),
          pages_(ctx, clock, fast),
          exactFlash_(flash) {}

    static bool Covers(ProgramAlgorithm algorithm);
    Outcome Run(ProgramAlgorithm algorithm);

  private:
    FastEprom eprom_;
    FastFlash flash_;
    FastPages pages_;
    FlashProgramming& exactFlash_;
};

}  // namespace voltrix
