#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class Registers;
class Timing;

class FlashCommands {
public:
    FlashCommands(Context& ctx, Registers& regs, Timing& timing, Addressing& addr) : ctx_(ctx), regs_(regs), timing_(timing), addr_(addr) {}

    void WEON_FLASH();
    void WEOFF_FLASH();
    void WEON_XICOR();
    void WEOFF_XICOR();
    void WriteCycle_FLASH();
    void WriteCycle_XICOR();
    void SendCommand5555();
    void SendFlashCommand();
    void SDPOFF_FLASH();
    void SDPOFF_XICOR();

private:
    Context& ctx_;
    Registers& regs_;
    Timing& timing_;
    Addressing& addr_;
};

}  // namespace voltrix
