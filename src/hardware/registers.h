#pragma once

#include <cstdint>

#include "base/context.h"
#include "hardware/board_registers.h"

namespace voltrix {

class BoardDisplay;
class Timing;

// The board's five latches (programmer registers 0..4): the per-model
// control-port codes, the shadowed register writes and the bit switches on
// registers 0 and 3 that are not chip or output enable.
class Registers {
  public:
    Registers(Context& ctx, Timing& timing, BoardDisplay& display)
        : ctx_(ctx), timing_(timing), display_(display) {}

    // No board known: no model, no port in use or found, and the page and
    // bank sizes that split a device address into its register bytes.
    void ForgetBoard();
    void InitRegisterMaps();
    void SelectRegisterMap();
    void SetReg0();
    void SetReg1();
    void SetReg2();
    void SetReg3();
    void SetReg4();
    // The write of register 3 or 4 from its shadow with its strobe held
    // until notBeforeNs on the platform's clock: the latch's outputs change
    // at the strobe, so the edge falls no sooner, whatever the PC did
    // before it. The two-wire bus times its edges so.
    void SetReg3At(std::uint64_t notBeforeNs);
    void SetReg4At(std::uint64_t notBeforeNs);
    // Loads value into register reg without settle delays and without
    // touching the shadow; for the flash command sequences.
    void FastRegisterWrite(int reg, int value);
    void REG4ON();
    void REG4OFF();
    void VPP24_ON();
    void VPP24_OFF();
    void ProgramLedOn();
    void ProgramLedOff();
    void ToggleProgramLed();
    void Reset();

    // StatusPort and ControlPort from PortBase. Port numbers are 16-bit
    // quantities kept in signed fields, so the sum wraps instead of
    // overflowing for a base near FFFFh.
    void UpdatePortAddresses();

    // The latches' shadows, the address bytes and the tables the writes use.
    BoardRegisters board;

  private:
    void WriteRegister(int reg, std::int16_t value, std::uint64_t strobeNotBeforeNs = 0);

    Context& ctx_;
    Timing& timing_;
    BoardDisplay& display_;
};

}  // namespace voltrix
