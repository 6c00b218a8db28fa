#pragma once

#include "app/context.h"

namespace voltrix {

class Addressing;
class Registers;
class Reporting;

// Shared by every programming routine: the failure report and the progress
// bar's step.
class ProgrammingReport {
  public:
    ProgrammingReport(Context& ctx, Reporting& report, Registers& regs, Addressing& addr)
        : ctx_(ctx), report_(report), regs_(regs), addr_(addr) {}

    void ReportProgrammingFailure();
    // Counts one image byte; every ProgressStep bytes the bar moves by one,
    // never past its maximum.
    void GoProgressiveBar1();

  private:
    Context& ctx_;
    Reporting& report_;
    Registers& regs_;
    Addressing& addr_;
};

}  // namespace voltrix
