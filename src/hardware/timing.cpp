#include "hardware/timing.h"

#include "app/state.h"

namespace voltrix {

void Timing::Delay(std::int32_t count) {
    for (std::int32_t i = 1; i <= count; ++i) {
        // An empty asm with a memory clobber keeps the iteration without
        // touching memory: the compiler may neither drop nor merge the loop.
        asm volatile("" ::: "memory");
    }
}

void Timing::PortSettleDelay() {
    Delay(ctx_.s.PortSettleCount);
}
void Timing::ProgramPulseDelay() {
    Delay(ctx_.s.ProgramPulseCount);
}
void Timing::ExtraPulseDelay() {
    Delay(ctx_.s.ExtraPulseCount);
}
void Timing::Delay20Loops() {
    Delay(20);
}
void Timing::Delay10Loops() {
    Delay(10);
}
void Timing::Delay300Loops() {
    Delay(300);
}

void Timing::WaitSettlingTime() {
    // SettleFactor comes from the catalog; the product is clamped so that an
    // absurd factor gives a long wait instead of an overflowed negative count.
    const std::int64_t loops = static_cast<std::int64_t>(ctx_.s.SettleFactor) * 100;
    if (loops <= 0)
        return;
    Delay(loops > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(loops));
}

}  // namespace voltrix
