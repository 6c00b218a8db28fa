#pragma once

#include "app/context.h"

namespace voltrix {



class Timing {
public:
    Timing(Context& ctx) : ctx_(ctx) {}

    void PortSettleDelay();
    void ProgramPulseDelay();
    void ExtraPulseDelay();
    void Delay20Loops();
    void Delay10Loops();
    void Delay300Loops();
    void WaitSettlingTime();

private:
    Context& ctx_;
};

}  // namespace voltrix
