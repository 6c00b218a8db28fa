#pragma once

#include <cstdint>

namespace voltrix::sim {

// Where the virtual PC loses the processor on purpose, as a busy PC's
// scheduler would take it away: the clock jumps by the given time right
// after each time mark the program takes (between the mark and the write
// that follows), right before each deadline check (between the status read
// before it and the check), and at the end of each wait (a pulse or a
// settle time runs long). 0 = never.
struct Preemption {
    std::uint64_t afterMarkNs = 0;
    std::uint64_t beforeCheckNs = 0;
    std::uint64_t inWaitNs = 0;
};

// Virtual time of the virtual board. Port accesses and the platform's sleeps
// advance it; nothing ever waits.
class VirtualClock {
  public:
    std::uint64_t NowNs() const { return nowNs_; }
    void AdvanceNs(std::uint64_t ns) { nowNs_ += ns; }
    void AdvanceMs(int ms) {
        if (ms > 0)
            nowNs_ += static_cast<std::uint64_t>(ms) * 1000000u;
    }

    // The program's side: its time marks, its deadline checks and its
    // waits, where the preemption strikes.
    std::uint64_t MarkNs() {
        const std::uint64_t now = nowNs_;
        nowNs_ += preemption_.afterMarkNs;
        return now;
    }
    std::uint64_t CheckNs() {
        nowNs_ += preemption_.beforeCheckNs;
        return nowNs_;
    }
    void WaitNs(std::uint64_t ns) { nowNs_ += ns + (ns != 0 ? preemption_.inWaitNs : 0); }
    void SetPreemption(const Preemption& preemption) { preemption_ = preemption; }
    const Preemption& Preempted() const { return preemption_; }

  private:
    std::uint64_t nowNs_ = 0;
    Preemption preemption_;
};

}  // namespace voltrix::sim
