#pragma once

#include "app/context.h"

namespace voltrix {

class Timing;

class Registers {
public:
    Registers(Context& ctx, Timing& timing) : ctx_(ctx), timing_(timing) {}

    void InitRegisterMaps();
    void SelectRegisterMap();
    void SetReg0();
    void SetReg1();
    void SetReg2();
    void SetReg3();
    void SetReg4();
    void FastRegisterWrite(int reg, int value);
    void REG4ON();
    void REG4OFF();
    void VPP24_ON();
    void VPP24_OFF();
    void ProgramLedOn();
    void ProgramLedOff();
    void ToggleProgramLed();
    void Reset();

private:
    Context& ctx_;
    Timing& timing_;
};

}  // namespace voltrix
