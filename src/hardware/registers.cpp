#include "hardware/registers.h"

#include "app/state.h"
#include "app/main_form.h"

namespace voltrix {

void Registers::InitRegisterMaps() {}
void Registers::SelectRegisterMap() {}
void Registers::SetReg0() {}
void Registers::SetReg1() {}
void Registers::SetReg2() {}
void Registers::SetReg3() {}
void Registers::SetReg4() {}
void Registers::FastRegisterWrite(int /*reg*/, int /*value*/) {}
void Registers::REG4ON() {}
void Registers::REG4OFF() {}
void Registers::VPP24_ON() {}
void Registers::VPP24_OFF() {}
void Registers::ProgramLedOn() {}
void Registers::ProgramLedOff() {}
void Registers::ToggleProgramLed() {}
void Registers::Reset() {}

}  // namespace voltrix
