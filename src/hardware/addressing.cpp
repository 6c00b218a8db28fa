#include "hardware/addressing.h"

#include <cassert>
#include <cstdint>

#include "base/state.h"
#include "devices/selection_state.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {

std::int16_t Byte(int value) {
    return static_cast<std::int16_t>(value);
}

}  // namespace

void Addressing::Endereco2Adr() {
    State& s = ctx_.s;
    assert(s.BankSize > 0 && s.PageSize > 0);
    s.AddressHigh = s.CurrentAddress / s.BankSize;
    s.AddressMid = (s.CurrentAddress - s.AddressHigh * s.BankSize) / s.PageSize;
    s.AddressLow = s.CurrentAddress - s.AddressHigh * s.BankSize - s.AddressMid * s.PageSize;
}

// Steps the parts with their own carry chain; CurrentAddress follows along
// but is never used to recompute them.
void Addressing::IncADR() {
    State& s = ctx_.s;
    ++s.CurrentAddress;
    if (++s.AddressLow <= 255)
        return;
    s.AddressLow = 0;
    if (++s.AddressMid <= 255)
        return;
    s.AddressMid = 0;
    ++s.AddressHigh;
}

void Addressing::SETADR() {
    State& s = ctx_.s;
    assert(s.AddressMid >= 0 && s.AddressMid <= 255);
    assert(s.AddressHigh >= 0 && s.AddressHigh <= 255);
    s.Reg1Value = Byte(ctx_.selection.MidAddressMap[static_cast<std::size_t>(s.AddressMid)] |
                       ctx_.selection.Reg1ExtraBits);
    regs_.SetReg1();
    s.Reg2Value = Byte(s.AddressLow);
    regs_.SetReg2();
    // The upper nibble (chip enable, register-4 drive, bits 5 and 4) keeps
    // its state; the low nibble is rebuilt, which drops any bit that Reset
    // set there and the extra bits do not hold.
    s.Reg3Value = Byte(ctx_.selection.HighAddressMap[static_cast<std::size_t>(s.AddressHigh)] |
                       (s.Reg3Value & 0xF0) | ctx_.selection.Reg3ExtraBits);
    regs_.SetReg3();
}

void Addressing::SETADR_FLASH() {
    SETADR();
}

// The X28C256 sits with A14 on register 1 bit 7 and bit 6 held high by the
// extra bits, so any non-zero page is moved up by 64. Only changed registers
// are written: page loads must follow each other within the chip's 150 us
// byte-load window.
void Addressing::SETADR_XICOR() {
    State& s = ctx_.s;
    const std::int16_t reg1 =
        Byte((s.AddressMid != 0 ? s.AddressMid + 64 : 0) | ctx_.selection.Reg1ExtraBits);
    if (reg1 != s.Reg1Value) {
        s.Reg1Value = reg1;
        regs_.SetReg1();
    }
    if (s.Reg2Value != s.AddressLow) {
        s.Reg2Value = Byte(s.AddressLow);
        regs_.SetReg2();
    }
    const std::int16_t reg3 =
        Byte((s.Reg3Value & 0xF0) | ctx_.selection.Reg3ExtraBits | s.AddressHigh);
    if (reg3 != s.Reg3Value) {
        s.Reg3Value = reg3;
        regs_.SetReg3();
    }
}

void Addressing::CEON() {
    ctx_.s.Reg3Value = Byte(ctx_.s.Reg3Value & 0x7F);
    regs_.SetReg3();
}

void Addressing::CEOFF() {
    ctx_.s.Reg3Value = Byte(ctx_.s.Reg3Value | 0x80);
    regs_.SetReg3();
}

// Clearing bit 7 with bit 6 also takes the pin-24 programming voltage off:
// that pin is OE, and it must never see VPP while outputs are enabled.
void Addressing::OEON() {
    ctx_.s.Reg0Value = Byte(ctx_.s.Reg0Value & 0x3F);
    regs_.SetReg0();
}

void Addressing::OEOFF() {
    ctx_.s.Reg0Value = Byte(ctx_.s.Reg0Value | 0x40);
    regs_.SetReg0();
}

void Addressing::CEOEON() {
    ctx_.s.Reg3Value = Byte(ctx_.s.Reg3Value & 0x7F);
    ctx_.s.Reg0Value = Byte(ctx_.s.Reg0Value & 0x3F);
    regs_.SetReg3();
    regs_.SetReg0();
}

void Addressing::CEOEOFF() {
    ctx_.s.Reg3Value = Byte(ctx_.s.Reg3Value | 0x80);
    ctx_.s.Reg0Value = Byte(ctx_.s.Reg0Value | 0x40);
    regs_.SetReg3();
    regs_.SetReg0();
}

}  // namespace voltrix
