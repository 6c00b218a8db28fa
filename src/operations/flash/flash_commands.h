#pragma once

#include <cstddef>
#include <cstdint>

#include "base/clock.h"
#include "base/context.h"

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
    FlashCommands(Context& ctx, Clock& clock, Registers& regs, Timing& timing, Addressing& addr)
        : ctx_(ctx), clock_(clock), regs_(regs), timing_(timing), addr_(addr) {}

    void WEON_FLASH();
    void WEOFF_FLASH();
    void WEON_XICOR();
    void WEOFF_XICOR();
    // One write cycle of Reg4Value at the address of the last command write.
    void WriteCycle_FLASH();
    void WriteCycle_XICOR();
    // AAh, 55h, then command at 5555h.
    void SendCommand5555(std::int16_t command);
    // command (90h identifier mode, F0h back to the array) in the way of the
    // selected part's wiring.
    void SendFlashCommand(std::int16_t command);
    void SDPOFF_FLASH();
    void SDPOFF_XICOR();
    // One byte written as a 28C256 takes it, at its own address.
    void WriteByte_XICOR(std::int16_t address, std::uint8_t data);

    // The 32-pin parts, over the fast register write. One write cycle with
    // registers 1 and 2 holding the address and register 3 idle at reg3Idle
    // (chip enable and write enable off, register 4 on the bus, A16-A18).
    void WriteCycle29F(int reg1, int reg2, int reg3Idle, std::uint8_t data);
    // AAh, 55h, A0h, then data at the address the register values give.
    void SendProgram29F(int reg1, int reg2, int reg3Idle, std::uint8_t data);
    // AAh, 55h, 80h, AAh, 55h, then 10h (chip erase) at 5555h, or 30h
    // (sector erase) at the sector's address.
    void SendChipErase29F();
    void SendSectorErase29F(std::uint32_t sectorAddress);
    // The AT29C256 chip erase: AAh, 55h, 80h, AAh, 55h, 10h.
    void SendChipErase29C();
    // The programming voltage on pin 1 (the 28F010 kind), on or off.
    void Vpp1(bool on);

    // How far the speed slider sits from its fast end, in milliseconds:
    // every command sequence ends with a pause that much longer, and the
    // page routines wait that much before a retry.
    void SetSpeedGap(int ms) { speedGapMs_ = ms; }
    int SpeedGap() const { return speedGapMs_; }

  private:
    enum class Wiring { Flash, Xicor };

    // Output enable off and register 3 at 82h (chip enable off, register 4
    // on the bus, 28-pin VCC on), then the writes, then the speed pause.
    void SendSequence(const FlashCommandWrite* writes, std::size_t count, Wiring wiring);
    void WriteCycle(Wiring wiring);
    void SetWriteEnable(std::int16_t bit, bool active);
    void CommandPause();
    void SendUnlock29F(std::uint8_t command);

    Context& ctx_;
    Clock& clock_;
    Registers& regs_;
    Timing& timing_;
    Addressing& addr_;
    int speedGapMs_ = 0;
    // Where the next command write goes.
    std::int16_t commandAddress_ = 0;
};

}  // namespace voltrix
