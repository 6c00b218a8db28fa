#pragma once

#include <cstdint>

#include "base/context.h"

namespace voltrix {

class Addressing;
class Registers;
class Reporter;

// Shared by every programming routine: the failure report and the progress
// bar's step.
class ProgrammingReport {
  public:
    ProgrammingReport(Context& ctx, Reporter& report, Registers& regs, Addressing& addr)
        : ctx_(ctx), report_(report), regs_(regs), addr_(addr) {}

    // Where a byte did not take: its address, the byte written and the byte
    // read back, as the failure report gives them.
    struct Failure {
        std::int32_t address = 0;
        std::uint8_t wrote = 0;
        std::uint8_t read = 0;
    };

    void ReportProgrammingFailure();
    // The last failure reported, for front ends that say it in their words.
    const Failure& LastFailure() const { return failure_; }
    // Counts one image byte; every ProgressStep bytes the bar moves by one,
    // never past its maximum.
    void GoProgressiveBar1();

  private:
    Context& ctx_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    Failure failure_;
};

}  // namespace voltrix
