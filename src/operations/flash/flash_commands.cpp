#include "operations/flash/flash_commands.h"

#include <iterator>

#include "base/selection_state.h"
#include "base/state.h"
#include "hardware/addressing.h"
#include "hardware/registers.h"
#include "hardware/timing.h"

namespace voltrix {

// One write of a command sequence.
struct FlashCommandWrite {
    std::uint8_t data;
    std::int16_t address;
};

namespace {

// Write-enable lines, active low, on register 1.
constexpr std::int16_t kFlashWriteEnable = 0x80;  // AT29C256
constexpr std::int16_t kXicorWriteEnable = 0x40;  // 28C256

// Register 3 during a command: chip enable off (bit 7), register 4 on the
// data lines (bit 6 clear), 28-pin VCC on (bit 1).
constexpr std::int16_t kReg3Command = 0x82;

constexpr std::int16_t kFirstCommandAddress = 0x5555;
constexpr std::int16_t kSecondCommandAddress = 0x2AAA;

// The 29F parts: one write cycle of data at 555h or 2AAh over the fast
// register write, register 3 at 84h (chip enable and write enable off,
// register 4 on the bus, A16-A18 low).
constexpr int kReg1 = 1, kReg2 = 2, kReg3 = 3, kReg4 = 4;
constexpr int kReg3Idle29F = 0x84;
constexpr int kReg3Selected29F = 0x04;
constexpr int kReg3Writing29F = 0x00;

}  // namespace

void FlashCommands::SetWriteEnable(std::int16_t bit, bool active) {
    BoardRegisters& board = regs_.board;
    board.Reg1Value =
        static_cast<std::int16_t>(active ? (board.Reg1Value & ~bit) : (board.Reg1Value | bit));
    regs_.SetReg1();
}

void FlashCommands::WEON_FLASH() {
    SetWriteEnable(kFlashWriteEnable, true);
}
void FlashCommands::WEOFF_FLASH() {
    SetWriteEnable(kFlashWriteEnable, false);
}
void FlashCommands::WEON_XICOR() {
    SetWriteEnable(kXicorWriteEnable, true);
}
void FlashCommands::WEOFF_XICOR() {
    SetWriteEnable(kXicorWriteEnable, false);
}

// One write of Reg4Value at the command address: address and data first, then
// chip enable, a write-enable pulse and chip enable off again.
void FlashCommands::WriteCycle(Wiring wiring) {
    BoardRegisters& board = regs_.board;
    const int address = static_cast<std::uint16_t>(commandAddress_);
    int high = address / 256;
    if (wiring == Wiring::Flash) {
        board.Reg1Value = static_cast<std::int16_t>(high | ctx_.selection.Reg1ExtraBits);
    } else {
        // The 28C256 wiring: A14 moves up to register 1 bit 7 and bit 6, the
        // write enable, stays inactive.
        if (high != 0)
            high += 64;
        board.Reg1Value = static_cast<std::int16_t>(high | kXicorWriteEnable);
    }
    board.Reg2Value = static_cast<std::int16_t>(address & 0xFF);
    regs_.SetReg1();
    timing_.Delay300Loops();
    regs_.SetReg2();
    timing_.Delay300Loops();
    regs_.SetReg4();

    const std::int16_t writeEnable =
        wiring == Wiring::Flash ? kFlashWriteEnable : kXicorWriteEnable;
    addr_.CEON();
    SetWriteEnable(writeEnable, true);
    timing_.Delay300Loops();
    SetWriteEnable(writeEnable, false);
    timing_.Delay300Loops();
    addr_.CEOFF();
}

void FlashCommands::WriteCycle_FLASH() {
    WriteCycle(Wiring::Flash);
}

void FlashCommands::WriteCycle_XICOR() {
    WriteCycle(Wiring::Xicor);
}

void FlashCommands::CommandPause() {
    clock_.Sleep(speedGapMs_ + 5);
}

void FlashCommands::SendSequence(const FlashCommandWrite* writes, std::size_t count,
                                 Wiring wiring) {
    BoardRegisters& board = regs_.board;
    addr_.OEOFF();
    board.Reg3Value = kReg3Command;
    regs_.SetReg3();
    for (std::size_t i = 0; i < count; ++i) {
        board.Reg4Value = writes[i].data;
        commandAddress_ = writes[i].address;
        WriteCycle(wiring);
    }
    CommandPause();
}

void FlashCommands::SendCommand5555(std::int16_t command) {
    const FlashCommandWrite writes[] = {
        {0xAA, kFirstCommandAddress},
        {0x55, kSecondCommandAddress},
        {static_cast<std::uint8_t>(command & 0xFF), kFirstCommandAddress},
    };
    SendSequence(writes, std::size(writes), Wiring::Flash);
}

// Software data protection off: AAh, 55h, 80h, AAh, 55h, 20h.
constexpr FlashCommandWrite kSdpOff[] = {
    {0xAA, kFirstCommandAddress}, {0x55, kSecondCommandAddress}, {0x80, kFirstCommandAddress},
    {0xAA, kFirstCommandAddress}, {0x55, kSecondCommandAddress}, {0x20, kFirstCommandAddress},
};

void FlashCommands::SDPOFF_FLASH() {
    SendSequence(kSdpOff, std::size(kSdpOff), Wiring::Flash);
}

void FlashCommands::SDPOFF_XICOR() {
    SendSequence(kSdpOff, std::size(kSdpOff), Wiring::Xicor);
}

void FlashCommands::WriteByte_XICOR(std::int16_t address, std::uint8_t data) {
    BoardRegisters& board = regs_.board;
    addr_.OEOFF();
    board.Reg3Value = kReg3Command;
    regs_.SetReg3();
    board.Reg4Value = data;
    commandAddress_ = address;
    WriteCycle(Wiring::Xicor);
}

// The 32-pin parts get their unlock cycles at 5555h and 2AAAh: the AMD
// kind compares only A10-A0 (555h/2AAh), the SST39SF0x0 compares A14-A0,
// so 5555h/2AAAh with A15 and up low reach both. Register 3 is left at 84h
// while its shadow keeps the old value (the next shadow write of register 3
// replaces it).
void FlashCommands::SendFlashCommand(std::int16_t command) {
    const ProgramAlgorithm algorithm = Descriptor(ctx_.selection.Device).algorithm;
    if (algorithm == ProgramAlgorithm::P29C256) {
        SendCommand5555(command);
        return;
    }
    if (algorithm == ProgramAlgorithm::P28F010) {
        // The 28F010 kind takes commands only with VPP high and has no
        // unlock cycles: 90h reads the identifier, 00h the array again.
        const bool enter = (command & 0xFF) == 0x90;
        addr_.OEOFF();
        if (enter)
            Vpp1(true);
        WriteCycle29F(0, 0, kReg3Idle29F | 0x08, enter ? 0x90 : 0x00);
        if (!enter)
            Vpp1(false);
        return;
    }
    addr_.OEOFF();
    regs_.FastRegisterWrite(kReg3, kReg3Idle29F);
    SendUnlock29F(static_cast<std::uint8_t>(command & 0xFF));
}

// The board's programming voltage onto pin 1, at its lowest level (12.5 V
// on models 5 and 6; model 4 has only that one), with output enable off and
// nothing on pins 3 and 24.
void FlashCommands::Vpp1(bool on) {
    BoardRegisters& board = regs_.board;
    constexpr std::int16_t kVppPin1 = 0x20, kVppPin3 = 0x10, kVppPin24 = 0x80, kLevel = 0x03;
    constexpr std::int16_t kOutputOff = 0x40;
    if (on)
        board.Reg0Value = static_cast<std::int16_t>(
            (board.Reg0Value & ~(kVppPin24 | kVppPin3 | kLevel)) | kVppPin1 | kOutputOff);
    else
        board.Reg0Value = static_cast<std::int16_t>(board.Reg0Value & ~kVppPin1);
    regs_.SetReg0();
    // VPP set-up before the first write: 2 us on the 28F010 kind.
    clock_.WaitNs(2'000);
}

void FlashCommands::WriteCycle29F(int reg1, int reg2, int reg3Idle, std::uint8_t data) {
    const int selected = reg3Idle & ~kReg3Idle29F;
    regs_.FastRegisterWrite(kReg4, data);
    regs_.FastRegisterWrite(kReg1, reg1);
    regs_.FastRegisterWrite(kReg2, reg2);
    regs_.FastRegisterWrite(kReg3, selected | kReg3Selected29F);
    regs_.FastRegisterWrite(kReg3, selected | kReg3Writing29F);
    regs_.FastRegisterWrite(kReg3, selected | kReg3Selected29F);
    regs_.FastRegisterWrite(kReg3, reg3Idle);
}

void FlashCommands::SendUnlock29F(std::uint8_t command) {
    WriteCycle29F(kFirstCommandAddress >> 8, kFirstCommandAddress & 0xFF, kReg3Idle29F, 0xAA);
    WriteCycle29F(kSecondCommandAddress >> 8, kSecondCommandAddress & 0xFF, kReg3Idle29F, 0x55);
    WriteCycle29F(kFirstCommandAddress >> 8, kFirstCommandAddress & 0xFF, kReg3Idle29F, command);
}

void FlashCommands::SendProgram29F(int reg1, int reg2, int reg3Idle, std::uint8_t data) {
    SendUnlock29F(0xA0);
    WriteCycle29F(reg1, reg2, reg3Idle, data);
}

void FlashCommands::SendChipErase29F() {
    addr_.OEOFF();
    SendUnlock29F(0x80);
    SendUnlock29F(0x10);
}

// The sector is named by its address bits above the sector size; A16-A18
// go on register 3 through the part's high-address map.
void FlashCommands::SendSectorErase29F(std::uint32_t sectorAddress) {
    addr_.OEOFF();
    SendUnlock29F(0x80);
    WriteCycle29F(kFirstCommandAddress >> 8, kFirstCommandAddress & 0xFF, kReg3Idle29F, 0xAA);
    WriteCycle29F(kSecondCommandAddress >> 8, kSecondCommandAddress & 0xFF, kReg3Idle29F, 0x55);
    const auto bank = static_cast<std::size_t>((sectorAddress >> 16) & 0xFF);
    const int reg3 = (ctx_.selection.HighAddressMap[bank] & 0x0F) | kReg3Idle29F;
    WriteCycle29F(static_cast<int>((sectorAddress >> 8) & 0xFF),
                  static_cast<int>(sectorAddress & 0xFF), reg3, 0x30);
}

void FlashCommands::SendChipErase29C() {
    constexpr FlashCommandWrite kChipErase[] = {
        {0xAA, kFirstCommandAddress}, {0x55, kSecondCommandAddress}, {0x80, kFirstCommandAddress},
        {0xAA, kFirstCommandAddress}, {0x55, kSecondCommandAddress}, {0x10, kFirstCommandAddress},
    };
    SendSequence(kChipErase, std::size(kChipErase), Wiring::Flash);
}

}  // namespace voltrix
