#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/context.h"
#include "hardware/long_pulses.h"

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
// A pulse is timed from its edge: BeginPulse() reads the clock just before
// the register write that begins the pulse, PulseBegun() marks it once that
// write has returned, and the pulse waits run from that mark. The PC may
// take the processor away at any point; a time lost before the write only
// delays the edge, one lost after it only lengthens the pulse, so a pulse
// never comes out shorter than its wait. The write that ends the pulse has
// the same accesses as the one that began it, and reaches its edge about
// as long after its start as the first write took; the wait is shortened by
// that time, so on an idle PC the pulse lasts its nominal width; but never
// by more than the ending write's own settle waits (which come before its
// edge and never end early) and what the row's datasheet allows below the
// nominal width: whatever the writes took, the pulse is never below its
// datasheet minimum.
//
// EndPulse(), after the write that ends the pulse, measures it from the
// mark to that write's return. A pulse longer than meant by more than the
// row's datasheet allows above the nominal width is counted: it harmed
// nothing, but it says that the PC was busy.
class Timing {
  public:
    Timing(Context& ctx, Clock& clock) : ctx_(ctx), clock_(clock) {}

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
    // Waits until the platform's clock reads ns or later.
    void WaitUntilNs(std::uint64_t ns);
    // A pulse of a fixed length, lengthened to the part's datasheet width.
    void FixedPulseDelay(std::uint64_t ns);
    std::uint64_t FixedPulseNs(std::uint64_t ns) const;
    // Around the write that begins a pulse, and after the one that ends it
    // (see above). After EndPulse() the pulse waits are plain waits again.
    void BeginPulse();
    void PulseBegun();
    void EndPulse();
    // Counts a pulse timed elsewhere (the fast sequences) that lasted
    // widthNs where meantNs was meant, as EndPulse() counts its own.
    void CountPulse(std::uint64_t widthNs, std::uint64_t meantNs);

    // The pulses that ran long since the last ClearLongPulses().
    const LongPulses& LongPulseTally() const { return long_; }
    void ClearLongPulses() { long_ = {}; }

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
    // since the mark (less the lead the begin write gave); otherwise ns
    // from now.
    void WaitPulse(std::uint64_t ns);
    Context& ctx_;
    Clock& clock_;
    bool pulseOpen_ = false;
    std::uint64_t beforeEdgeNs_ = 0;
    std::uint64_t markNs_ = 0;
    std::uint64_t leadNs_ = 0;
    std::uint64_t meantNs_ = 0;  // the pulse's waits so far
    LongPulses long_;
};

}  // namespace voltrix
