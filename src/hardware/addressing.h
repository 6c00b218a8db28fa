#pragma once

#include "base/context.h"
#include "hardware/board_registers.h"
#include "hardware/registers.h"

namespace voltrix {

// The current device address and its three register bytes (register 2
// A0..A7, register 1 A8..A15, register 3 low nibble A16 and up), and the
// chip-enable (register 3 bit 7) and output-enable (register 0 bit 6)
// switches.
class Addressing {
  public:
    Addressing(Context& ctx, Registers& regs) : board(regs.board), ctx_(ctx), regs_(regs) {}

    void Endereco2Adr();
    void IncADR();
    void SETADR();
    void SETADR_FLASH();
    void SETADR_XICOR();
    void CEON();
    void CEOFF();
    void OEON();
    void OEOFF();
    void CEOEON();
    void CEOEOFF();

    // The registers' record, whose address bytes these procedures keep.
    BoardRegisters& board;

  private:
    Context& ctx_;
    Registers& regs_;
};

}  // namespace voltrix
