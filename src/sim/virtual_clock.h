#pragma once

#include <cstdint>

namespace voltrix::sim {

// Virtual time of the virtual board. Port accesses and the platform's sleeps
// advance it; nothing ever waits.
class VirtualClock {
public:
    std::uint64_t NowNs() const { return nowNs_; }
    void AdvanceNs(std::uint64_t ns) { nowNs_ += ns; }
    void AdvanceMs(int ms) {
        if (ms > 0) nowNs_ += static_cast<std::uint64_t>(ms) * 1000000u;
    }

private:
    std::uint64_t nowNs_ = 0;
};

}  // namespace voltrix::sim
