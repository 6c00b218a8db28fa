#pragma once

#include "app/context.h"

namespace voltrix {

class Registers;

class Addressing {
public:
    Addressing(Context& ctx, Registers& regs) : ctx_(ctx), regs_(regs) {}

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

private:
    Context& ctx_;
    Registers& regs_;
};

}  // namespace voltrix
