#pragma once

#include <cstdint>

#include "base/context.h"

namespace voltrix {

class Addressing;
class Registers;
class Reporter;

// Shared by every programming routine: the failure report and the progress
// count's step.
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
        // A bit reads 0 where the byte has 1, on a part whose programming
        // cannot raise it: the chip was not erased there.
        bool notErased = false;
    };

    // A programming run begins: no failure yet, the progress steps every
    // progressStep bytes.
    void BeginRun(std::int16_t progressStep) {
        ClearFailure();
        StartSteps(progressStep);
    }
    void ClearFailure() { programFailed_ = false; }
    // The progress steps every progressStep counted bytes from here on.
    void StartSteps(std::int16_t progressStep) {
        progressStep_ = progressStep;
        progressCount_ = 0;
    }
    // programByte is the byte that did not take; the address and the byte
    // read back are the board's.
    void ReportProgrammingFailure(std::uint8_t programByte);
    // Whether a failure was reported since the run began.
    bool ProgramFailed() const { return programFailed_; }
    // The last failure reported, for front ends that say it in their words.
    const Failure& LastFailure() const { return failure_; }
    // Counts one image byte; every ProgressStep bytes the progress moves by
    // one, never past its maximum.
    void GoProgressiveBar1();

  private:
    Context& ctx_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    Failure failure_;
    bool programFailed_ = false;
    std::int16_t progressStep_ = 0;
    std::int16_t progressCount_ = 0;
};

}  // namespace voltrix
