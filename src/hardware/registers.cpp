#include "hardware/registers.h"

#include <cassert>

#include "base/progress.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "hardware/board_display.h"
#include "hardware/port_io.h"
#include "hardware/timing.h"

namespace voltrix {

namespace {

// Control-port codes. Bits 1..3 pick the latch; bits 4 and 5 stay clear so
// the interrupt stays off and the data port stays an output. Model 4 opens a
// latch on bit 0 set; models 5 and 6 invert the control lines once more on
// the board and open it on bit 0 clear.
constexpr std::array<RegisterCodes, 5> kModel4Codes{{{10, 11}, {2, 3}, {8, 9}, {0, 1}, {14, 15}}};
constexpr std::array<RegisterCodes, 5> kModel56Codes{{{5, 4}, {13, 12}, {7, 6}, {15, 14}, {1, 0}}};

constexpr std::int16_t kModel4NibbleLow = 0;
constexpr std::int16_t kModel4NibbleHigh = 4;
constexpr std::int16_t kModel56NibbleLow = 5;
constexpr std::int16_t kModel56NibbleHigh = 1;

std::int16_t PortOffset(std::int16_t base, int offset) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(base + offset));
}

}  // namespace

void Registers::ForgetBoard() {
    State& s = ctx_.s;
    s.HardwareModel = 0;
    s.PortBase = 0;
    s.FoundPort = 0;
    board.PageSize = 256;
    board.BankSize = 65536;
}

void Registers::InitRegisterMaps() {
    board.Model4Codes = kModel4Codes;
    board.Model56Codes = kModel56Codes;
}

void Registers::UpdatePortAddresses() {
    State& s = ctx_.s;
    board.StatusPort = PortOffset(s.PortBase, 1);
    board.ControlPort = PortOffset(s.PortBase, 2);
}

void Registers::SelectRegisterMap() {
    State& s = ctx_.s;
    UpdatePortAddresses();
    if (s.HardwareModel == 4) {
        board.RegisterMap = board.Model4Codes;
        board.NibbleSelectLow = kModel4NibbleLow;
        board.NibbleSelectHigh = kModel4NibbleHigh;
    } else if (s.HardwareModel == 5 || s.HardwareModel == 6) {
        board.RegisterMap = board.Model56Codes;
        board.NibbleSelectLow = kModel56NibbleLow;
        board.NibbleSelectHigh = kModel56NibbleHigh;
    }
    // Any other model keeps the codes in force: writes still run, to
    // whatever the last known board understood.
}

void Registers::WriteRegister(int reg, std::int16_t value, std::uint64_t strobeNotBeforeNs) {
    assert(value >= 0 && value <= 255 && "register value composed out of range");
    State& s = ctx_.s;
    const RegisterCodes codes = board.RegisterMap[static_cast<std::size_t>(reg)];
    const auto data = static_cast<std::uint16_t>(s.PortBase);
    const auto control = static_cast<std::uint16_t>(board.ControlPort);
    const auto idle = static_cast<std::uint8_t>(codes.IdleCode);
    PortIo& port = ctx_.port;
    port.Out(data, static_cast<std::uint8_t>(value));
    timing_.PortSettleDelay();
    port.Out(control, idle);
    timing_.PortSettleDelay();
    if (strobeNotBeforeNs != 0)
        timing_.WaitUntilNs(strobeNotBeforeNs);
    // Strobe and back to idle with no pause: the latch takes the data on
    // the strobe edge and the data port is already stable.
    port.Out(control, static_cast<std::uint8_t>(codes.StrobeCode));
    port.Out(control, idle);
}

void Registers::SetReg0() {
    WriteRegister(0, board.Reg0Value);
}
void Registers::SetReg1() {
    WriteRegister(1, board.Reg1Value);
}
void Registers::SetReg2() {
    WriteRegister(2, board.Reg2Value);
}
void Registers::SetReg3() {
    WriteRegister(3, board.Reg3Value);
}
void Registers::SetReg4() {
    WriteRegister(4, board.Reg4Value);
}
void Registers::SetReg3At(std::uint64_t notBeforeNs) {
    WriteRegister(3, board.Reg3Value, notBeforeNs);
}
void Registers::SetReg4At(std::uint64_t notBeforeNs) {
    WriteRegister(4, board.Reg4Value, notBeforeNs);
}

void Registers::FastRegisterWrite(int reg, int value) {
    assert(reg >= 0 && reg <= 4);
    assert(value >= 0 && value <= 255 && "register value composed out of range");
    State& s = ctx_.s;
    const RegisterCodes codes = board.RegisterMap[static_cast<std::size_t>(reg)];
    const auto control = static_cast<std::uint16_t>(board.ControlPort);
    PortIo& port = ctx_.port;
    port.Out(static_cast<std::uint16_t>(s.PortBase), static_cast<std::uint8_t>(value));
    port.Out(control, static_cast<std::uint8_t>(codes.StrobeCode));
    port.Out(control, static_cast<std::uint8_t>(codes.IdleCode));
}

// Register 3 bit 6 low puts register 4 onto the socket's data lines.
void Registers::REG4ON() {
    board.Reg3Value = static_cast<std::int16_t>(board.Reg3Value & 0xBF);
    SetReg3();
}

void Registers::REG4OFF() {
    board.Reg3Value = static_cast<std::int16_t>(board.Reg3Value | 0x40);
    SetReg3();
}

// Pin 24 is OE on most parts and VPP on the 2732 and 27C512/080: the
// programming voltage goes on with outputs disabled (bit 6) and both come
// off together, which leaves output enable active afterwards.
void Registers::VPP24_ON() {
    board.Reg0Value = static_cast<std::int16_t>(board.Reg0Value | 0xC0);
    SetReg0();
}

void Registers::VPP24_OFF() {
    board.Reg0Value = static_cast<std::int16_t>(board.Reg0Value & 0x3F);
    SetReg0();
}

void Registers::ProgramLedOn() {
    board.Reg0Value = static_cast<std::int16_t>(board.Reg0Value | 0x08);
    SetReg0();
}

void Registers::ProgramLedOff() {
    board.Reg0Value = static_cast<std::int16_t>(board.Reg0Value & 0xF7);
    SetReg0();
}

void Registers::ToggleProgramLed() {
    display_.ToggleProgramIndicator();
    board.Reg0Value = static_cast<std::int16_t>(board.Reg0Value ^ 0x08);
    SetReg0();
}

void Registers::Reset() {
    // Outputs disabled, no programming voltage, lamp off.
    board.Reg0Value = 0x40;
    SetReg0();
    board.CurrentAddress = 0;
    board.AddressLow = 0;
    board.AddressMid = 0;
    board.AddressHigh = 0;
    board.Reg1Value = static_cast<std::int16_t>(ctx_.selection.Reg1ExtraBits | board.AddressMid);
    SetReg1();
    board.Reg2Value = static_cast<std::int16_t>(board.AddressLow);
    SetReg2();
    // Register 4 at FFh, before register 3 raises the chip-enable line: data
    // line 7 is the SDA of a 24Cxx and chip enable its SCL, so SDA is high
    // whenever register 4 next reaches the bus, and a later register write
    // or board probe never gives the part a start condition (SDA falling
    // while SCL is high) without a transfer.
    board.Reg4Value = 0xFF;
    SetReg4();
    // Chip disabled, register 4 off the data lines, bit 2 set.
    board.Reg3Value = static_cast<std::int16_t>(ctx_.selection.Reg3ExtraBits | 0xC4);
    SetReg3();
    ctx_.progress.SetMax(100);
    ctx_.progress.SetValue(0);
}

}  // namespace voltrix
