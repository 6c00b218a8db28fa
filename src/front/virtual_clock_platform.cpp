#include "front/virtual_clock_platform.h"

#include "sim/virtual_clock.h"

namespace voltrix {

void VirtualClockPlatform::WaitNs(std::uint64_t ns) {
    if (virtualClock_) {
        virtualClock_->WaitNs(ns);
        return;
    }
    Platform::WaitNs(ns);
}

std::uint64_t VirtualClockPlatform::MonotonicNs() {
    return virtualClock_ ? virtualClock_->NowNs() : Platform::MonotonicNs();
}

std::uint64_t VirtualClockPlatform::ReadingNs(ClockReading reading) {
    if (!virtualClock_)
        return Platform::ReadingNs(reading);
    return reading == ClockReading::Mark ? virtualClock_->MarkNs() : virtualClock_->CheckNs();
}

}  // namespace voltrix
