#pragma once

#include <cstdint>

namespace voltrix::sim {

// Where the virtual PC loses the processor on purpose, as a busy PC's
// scheduler would take it away: the clock jumps by the given time right
// after each reading the program takes of it (between a time mark and the
// write that follows), right before each reading (between a status read and
// the deadline check that follows), and at the end of each wait (a pulse or
// a settle time runs long). 0 = never.
struct Preemption {
    std::uint64_t afterReadNs = 0;
    std::uint64_t beforeReadNs = 0;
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

    // The program's side: its readings of the clock and its waits, where
    // the preemption strikes.
    std::uint64_t ReadNs() {
        nowNs_ += preemption_.beforeReadNs;
        const std::uint64_t now = nowNs_;
        nowNs_ += preemption_.afterReadNs;
        return now;
    }
    void WaitNs(std::uint64_t ns) { nowNs_ += ns + (ns != 0 ? preemption_.inWaitNs : 0); }
    void SetPreemption(const Preemption& preemption) { preemption_ = preemption; }
    const Preemption& Preempted() const { return preemption_; }

  private:
    std::uint64_t nowNs_ = 0;
    Preemption preemption_;
};

}  // namespace voltrix::sim
