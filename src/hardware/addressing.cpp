#include "hardware/addressing.h"

#include <cassert>
#include <cstdint>

#include "base/selection_state.h"
#include "base/state.h"
#include "hardware/registers.h"

namespace voltrix {

namespace {

std::int16_t Byte(int value) {
    return static_cast<std::int16_t>(value);
}

}  // namespace

void Addressing::Endereco2Adr() {
    assert(board.BankSize > 0 && board.PageSize > 0);
    board.AddressHigh = board.CurrentAddress / board.BankSize;
    board.AddressMid = (board.CurrentAddress - board.AddressHigh * board.BankSize) / board.PageSize;
    board.AddressLow = board.CurrentAddress - board.AddressHigh * board.BankSize -
                       board.AddressMid * board.PageSize;
}

// Steps the parts with their own carry chain; CurrentAddress follows along
// but is never used to recompute them.
void Addressing::IncADR() {
    ++board.CurrentAddress;
    if (++board.AddressLow <= 255)
        return;
    board.AddressLow = 0;
    if (++board.AddressMid <= 255)
        return;
    board.AddressMid = 0;
    ++board.AddressHigh;
}

void Addressing::SETADR() {
    assert(board.AddressMid >= 0 && board.AddressMid <= 255);
    assert(board.AddressHigh >= 0 && board.AddressHigh <= 255);
    board.Reg1Value =
        Byte(ctx_.selection.MidAddressMap[static_cast<std::size_t>(board.AddressMid)] |
             ctx_.selection.Reg1ExtraBits);
    regs_.SetReg1();
    board.Reg2Value = Byte(board.AddressLow);
    regs_.SetReg2();
    // The upper nibble (chip enable, register-4 drive, bits 5 and 4) keeps
    // its state; the low nibble is rebuilt, which drops any bit that Reset
    // set there and the extra bits do not hold.
    board.Reg3Value =
        Byte(ctx_.selection.HighAddressMap[static_cast<std::size_t>(board.AddressHigh)] |
             (board.Reg3Value & 0xF0) | ctx_.selection.Reg3ExtraBits);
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
    const std::int16_t reg1 =
        Byte((board.AddressMid != 0 ? board.AddressMid + 64 : 0) | ctx_.selection.Reg1ExtraBits);
    if (reg1 != board.Reg1Value) {
        board.Reg1Value = reg1;
        regs_.SetReg1();
    }
    if (board.Reg2Value != board.AddressLow) {
        board.Reg2Value = Byte(board.AddressLow);
        regs_.SetReg2();
    }
    const std::int16_t reg3 =
        Byte((board.Reg3Value & 0xF0) | ctx_.selection.Reg3ExtraBits | board.AddressHigh);
    if (reg3 != board.Reg3Value) {
        board.Reg3Value = reg3;
        regs_.SetReg3();
    }
}

void Addressing::CEON() {
    board.Reg3Value = Byte(board.Reg3Value & 0x7F);
    regs_.SetReg3();
}

void Addressing::CEOFF() {
    board.Reg3Value = Byte(board.Reg3Value | 0x80);
    regs_.SetReg3();
}

// Clearing bit 7 with bit 6 also takes the pin-24 programming voltage off:
// that pin is OE, and it must never see VPP while outputs are enabled.
void Addressing::OEON() {
    board.Reg0Value = Byte(board.Reg0Value & 0x3F);
    regs_.SetReg0();
}

void Addressing::OEOFF() {
    board.Reg0Value = Byte(board.Reg0Value | 0x40);
    regs_.SetReg0();
}

void Addressing::CEOEON() {
    board.Reg3Value = Byte(board.Reg3Value & 0x7F);
    board.Reg0Value = Byte(board.Reg0Value & 0x3F);
    regs_.SetReg3();
    regs_.SetReg0();
}

void Addressing::CEOEOFF() {
    board.Reg3Value = Byte(board.Reg3Value | 0x80);
    board.Reg0Value = Byte(board.Reg0Value | 0x40);
    regs_.SetReg3();
    regs_.SetReg0();
}

}  // namespace voltrix
