#include "hardware/timing.h"

#include <algorithm>

#include "base/platform.h"
#include "base/state.h"

namespace voltrix {

void Timing::Wait(std::uint64_t ns) {
    if (ns != 0)
        ctx_.platform.WaitNs(ns);
}

std::uint64_t Timing::PortSettleNs() const {
    return LoopsNs(ctx_.s.PortSettleCount);
}

std::uint64_t Timing::ProgramPulseNs() const {
    const State& s = ctx_.s;
    const std::uint64_t width = Descriptor(s.Device).timing.pulseNs;
    if (width == 0)
        return LoopsNs(s.ProgramPulseCount);
    const std::int64_t atStart = static_cast<std::int64_t>(kStartGap) * s.PulseFactor + 2;
    if (s.ProgramPulseCount <= atStart || atStart <= 0)
        return width;
    // 64-bit: counts reach 4e5 and widths 5e7 ns.
    return static_cast<std::uint64_t>(s.ProgramPulseCount) * width /
           static_cast<std::uint64_t>(atStart);
}

std::uint64_t Timing::ExtraPulseNs() const {
    const State& s = ctx_.s;
    if (Descriptor(s.Device).timing.pulseNs == 0 || s.ProgramPulseCount <= 0)
        return LoopsNs(s.ExtraPulseCount);
    if (s.ExtraPulseCount <= 0)
        return 0;
    return ProgramPulseNs() * static_cast<std::uint64_t>(s.ExtraPulseCount) /
           static_cast<std::uint64_t>(s.ProgramPulseCount);
}

void Timing::PortSettleDelay() {
    Wait(PortSettleNs());
}
void Timing::BeginPulse() {
    pulseOpen_ = true;
    pulseDueNs_ = ctx_.platform.MonotonicNs();
}

void Timing::WaitPulse(std::uint64_t ns) {
    if (!pulseOpen_) {
        Wait(ns);
        return;
    }
    pulseDueNs_ += ns;
    const std::uint64_t now = ctx_.platform.MonotonicNs();
    if (pulseDueNs_ > now)
        Wait(pulseDueNs_ - now);
}

void Timing::ProgramPulseDelay() {
    WaitPulse(ProgramPulseNs());
}
void Timing::ExtraPulseDelay() {
    WaitPulse(ExtraPulseNs());
}
void Timing::Delay20Loops() {
    Wait(LoopsNs(20));
}
void Timing::Delay10Loops() {
    Wait(LoopsNs(10));
}
void Timing::Delay300Loops() {
    Wait(LoopsNs(300));
}

void Timing::WaitSettlingTime() {
    // SettleFactor comes from the catalog; a negative one waits nothing.
    Wait(LoopsNs(static_cast<std::int64_t>(ctx_.s.SettleFactor) * 100));
}

void Timing::FixedPulseDelay(std::uint64_t ns) {
    WaitPulse(std::max(ns, Descriptor(ctx_.s.Device).timing.pulseNs));
}

}  // namespace voltrix
