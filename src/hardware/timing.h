#pragma once

#include <cstdint>

#include "base/context.h"

namespace voltrix {

// The waits that pace every register write and chip cycle. The speed slider
// and the per-device factors still set the loop counts (ApplyProgramSpeed);
// this class turns each count into a time on the platform's monotonic clock
// and waits that long, so a pulse lasts what the selected part's datasheet
// asks for whatever the processor's speed.
//
// The mapping, in one place:
//  - a loop iteration stands for kLoopNs; settle waits and the fixed short
//    loops are their count times kLoopNs. A latch settles in nanoseconds and
//    the port access itself takes about 1 us, so these waits only need to be
//    short: at 1 ns even the slowest position keeps a page byte of the
//    X28C256 (seven register writes) inside its 150 us load window;
//  - a program pulse lasts the datasheet width tPW at the start position of
//    the slider and at every faster one, and grows with its count at the
//    slower ones: max(tPW, ProgramPulseCount x tPW / count at the start);
//  - the extra pulse from the 56th pulse on keeps its ratio to the program
//    pulse: ProgramPulse x ExtraPulseCount / ProgramPulseCount.
// Each time rises with its count, so a slower position never waits less.
//
// A pulse is timed from the register write that begins it: BeginPulse()
// marks the clock just before that write, and the pulse waits after it run
// until their time has passed since the mark. The write that ends the pulse
// has the same accesses as the one that began it, so its edge falls the
// pulse's time after the first edge, and the port accesses of the begin
// write no longer add to the width.
class Timing {
  public:
    explicit Timing(Context& ctx) : ctx_(ctx) {}

    static constexpr std::uint64_t kLoopNs = 1;
    // The slider position the pulse width is anchored to: its start position.
    static constexpr std::int32_t kStartGap = 2;

    void PortSettleDelay();
    void ProgramPulseDelay();
    void ExtraPulseDelay();
    void Delay20Loops();
    void Delay10Loops();
    void Delay300Loops();
    void WaitSettlingTime();
    // A pulse of a fixed length, lengthened to the part's datasheet width.
    void FixedPulseDelay(std::uint64_t ns);
    std::uint64_t FixedPulseNs(std::uint64_t ns) const;
    // Marks the start of a pulse (see above); EndPulse() returns the pulse
    // waits to plain waits.
    void BeginPulse();
    void EndPulse() { pulseOpen_ = false; }

    // The times the counts now stand for.
    std::uint64_t PortSettleNs() const;
    std::uint64_t ProgramPulseNs() const;
    std::uint64_t ExtraPulseNs() const;
    static constexpr std::uint64_t LoopsNs(std::int64_t count) {
        return count > 0 ? static_cast<std::uint64_t>(count) * kLoopNs : 0;
    }

  private:
    void Wait(std::uint64_t ns);
    // Inside a marked pulse, waits until ns more of the pulse have passed
    // since the mark; otherwise ns from now.
    void WaitPulse(std::uint64_t ns);
    Context& ctx_;
    bool pulseOpen_ = false;
    std::uint64_t pulseDueNs_ = 0;
};

}  // namespace voltrix
