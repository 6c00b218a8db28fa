#pragma once

#include <cstdint>

#include "base/platform.h"

namespace voltrix {

namespace sim {
class VirtualClock;
}

// The clock of a front end's platform: the virtual board's while one is in
// use, so that every wait advances it (where a preemption fault can strike)
// and every time and mark is its own; the system's otherwise. Sleep stays
// each front end's own, as each keeps its window or its stop request alive
// in its own way.
class VirtualClockPlatform : public Platform {
  public:
    void WaitNs(std::uint64_t ns) override;
    std::uint64_t MonotonicNs() override;
    std::uint64_t ReadingNs(ClockReading reading) override;
    // Whether the times are the virtual board's, not the wall's.
    bool OnVirtualBoard() const { return virtualClock_ != nullptr; }

  protected:
    sim::VirtualClock* virtualClock_ = nullptr;
};

}  // namespace voltrix
