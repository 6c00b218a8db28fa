#pragma once

#include <cstddef>
#include <cstdint>

#include "app/context.h"

namespace voltrix {

class Addressing;
class Registers;
class Timing;
struct FlashCommandWrite;

// Bus write cycles and the unlock command sequences of the flash and
// 28C256-type parts, for the board's three socket wirings: the AT29C256
// (write enable on register 1 bit 7), the 28C256 (write enable on register 1
// bit 6, A14 moved to bit 7) and the 32-pin 29F parts (write enable on
// register 3 bit 2).
class FlashCommands {
  public:
    FlashCommands(Context& ctx, Registers& regs, Timing& timing, Addressing& addr)
        : ctx_(ctx), regs_(regs), timing_(timing), addr_(addr) {}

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
    enum class Wiring { Flash, Xicor };

    // Output enable off and register 3 at 82h (chip enable off, register 4
    // on the bus, 28-pin VCC on), then the writes, then the speed pause.
    void SendSequence(const FlashCommandWrite* writes, std::size_t count, Wiring wiring);
    void WriteCycle(Wiring wiring);
    void SetWriteEnable(std::int16_t bit, bool active);
    void CommandPause();

    Context& ctx_;
    Registers& regs_;
    Timing& timing_;
    Addressing& addr_;
};

}  // namespace voltrix
