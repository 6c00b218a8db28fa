#include "hardware/timing.h"

#include <algorithm>

#include "base/selection_state.h"
#include "base/state.h"

namespace voltrix {

void Timing::Wait(std::uint64_t ns) {
    if (ns != 0)
        clock_.WaitNs(ns);
}

std::uint64_t Timing::PortSettleNs() const {
    return LoopsNs(ctx_.selection.PortSettleCount);
}

std::uint64_t Timing::ProgramPulseNs() const {
    const std::uint64_t width = Descriptor(ctx_.selection.Device).timing.pulseNs;
    if (width == 0)
        return LoopsNs(ctx_.selection.ProgramPulseCount);
    const std::int64_t atStart =
        static_cast<std::int64_t>(kStartGap) * ctx_.selection.PulseFactor + 2;
    if (ctx_.selection.ProgramPulseCount <= atStart || atStart <= 0)
        return width;
    // 64-bit: counts reach 4e5 and widths 5e7 ns.
    return static_cast<std::uint64_t>(ctx_.selection.ProgramPulseCount) * width /
           static_cast<std::uint64_t>(atStart);
}

std::uint64_t Timing::ExtraPulseNs() const {
    if (Descriptor(ctx_.selection.Device).timing.pulseNs == 0 ||
        ctx_.selection.ProgramPulseCount <= 0)
        return LoopsNs(ctx_.selection.ExtraPulseCount);
    if (ctx_.selection.ExtraPulseCount <= 0)
        return 0;
    return ProgramPulseNs() * static_cast<std::uint64_t>(ctx_.selection.ExtraPulseCount) /
           static_cast<std::uint64_t>(ctx_.selection.ProgramPulseCount);
}

void Timing::WaitUntilNs(std::uint64_t ns) {
    const std::uint64_t now = clock_.MonotonicNs();
    if (now < ns)
        Wait(ns - now);
}

void Timing::PortSettleDelay() {
    Wait(PortSettleNs());
}
void Timing::BeginPulse() {
    // A time mark like the one after the edge: the PC may be preempted
    // between it and the write that makes the edge.
    beforeEdgeNs_ = clock_.ReadingNs(ClockReading::Mark);
}

void Timing::PulseBegun() {
    markNs_ = clock_.ReadingNs(ClockReading::Mark);
    const TimingProfile& row = Descriptor(ctx_.selection.Device).timing;
    const std::uint64_t slack = row.pulseNs > row.pulseMinNs ? row.pulseNs - row.pulseMinNs : 0;
    // The write that ends the pulse waits its two settle times before its
    // strobe whatever the PC does: that much of its lead is certain.
    leadNs_ = std::min(markNs_ - beforeEdgeNs_, 2 * PortSettleNs() + slack);
    meantNs_ = 0;
    pulseOpen_ = true;
}

void Timing::WaitPulse(std::uint64_t ns) {
    if (!pulseOpen_) {
        Wait(ns);
        return;
    }
    meantNs_ += ns;
    const std::uint64_t due = markNs_ + (meantNs_ > leadNs_ ? meantNs_ - leadNs_ : 0);
    const std::uint64_t now = clock_.MonotonicNs();
    if (due > now)
        Wait(due - now);
}

void Timing::EndPulse() {
    if (!pulseOpen_)
        return;
    pulseOpen_ = false;
    CountPulse(clock_.MonotonicNs() - markNs_, meantNs_);
}

void Timing::CountPulse(std::uint64_t widthNs, std::uint64_t meantNs) {
    const TimingProfile& row = Descriptor(ctx_.selection.Device).timing;
    if (row.pulseMaxNs <= row.pulseNs)
        return;
    const std::uint64_t width = widthNs;
    if (width <= meantNs + (row.pulseMaxNs - row.pulseNs))
        return;
    ++long_.count;
    long_.longestNs = std::max(long_.longestNs, width);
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
    Wait(LoopsNs(static_cast<std::int64_t>(ctx_.selection.SettleFactor) * 100));
}

std::uint64_t Timing::FixedPulseNs(std::uint64_t ns) const {
    return std::max(ns, Descriptor(ctx_.selection.Device).timing.pulseNs);
}

void Timing::FixedPulseDelay(std::uint64_t ns) {
    WaitPulse(FixedPulseNs(ns));
}

}  // namespace voltrix
