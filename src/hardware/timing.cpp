#include "hardware/timing.h"

#include "app/state.h"
#include "app/main_form.h"

namespace voltrix {

void Timing::PortSettleDelay() {}
void Timing::ProgramPulseDelay() {}
void Timing::ExtraPulseDelay() {}
void Timing::Delay20Loops() {}
void Timing::Delay10Loops() {}
void Timing::Delay300Loops() {}
void Timing::WaitSettlingTime() {}

}  // namespace voltrix
