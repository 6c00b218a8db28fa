#pragma once

#include <cstdint>

#include "app/context.h"

namespace voltrix {

// Counted busy loops that pace every register write and chip cycle. Their
// length is processor dependent by design: the speed slider and the
// per-device factors tune the counts, not a clock.
class Timing {
  public:
    explicit Timing(Context& ctx) : ctx_(ctx) {}

    void PortSettleDelay();
    void ProgramPulseDelay();
    void ExtraPulseDelay();
    void Delay20Loops();
    void Delay10Loops();
    void Delay300Loops();
    void WaitSettlingTime();

    // count empty iterations; 0 or less runs none. The loop survives the
    // optimizer, so the count really is the cost.
    static void Delay(std::int32_t count);

  private:
    Context& ctx_;
};

}  // namespace voltrix
