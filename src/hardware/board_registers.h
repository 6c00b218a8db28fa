#pragma once

#include <array>
#include <cstdint>

namespace voltrix {

// Control-port codes of one board register: the latch is closed on
// IdleCode and loads from the data port on StrobeCode.
struct RegisterCodes {
    std::int16_t IdleCode = 0;
    std::int16_t StrobeCode = 0;
};

// The board-register record: the status and control ports, the tables that
// turn register numbers into control codes and status reads into data bits,
// the shadows of the five latches, the current device address with its
// register bytes, and the last byte read. Registers holds it. Only hardware/
// writes the ports and tables (Registers, ByteReader); the device operations
// load the shadows and address bytes before the register writes that send
// them, as the documented procedures do, and keep the address they reached.
struct BoardRegisters {
    // The status and control ports of the board's port (PortBase + 1, + 2).
    std::int16_t StatusPort = 0;
    std::int16_t ControlPort = 0;

    // Control codes: each model's five registers and the map in force, and
    // the codes that route the low or high nibble to the status lines.
    std::array<RegisterCodes, 5> Model4Codes{};
    std::array<RegisterCodes, 5> Model56Codes{};
    std::array<RegisterCodes, 5> RegisterMap{};
    std::int16_t NibbleSelectLow = 0;
    std::int16_t NibbleSelectHigh = 0;

    // What was last written to each latch.
    std::int16_t Reg0Value = 0;
    std::int16_t Reg1Value = 0;
    std::int16_t Reg2Value = 0;
    std::int16_t Reg3Value = 0;
    std::int16_t Reg4Value = 0;

    // The device address and its split into register bytes: A0..A7
    // (register 2), the page (register 1) and the 64 KB bank (register 3).
    std::int32_t CurrentAddress = 0;
    std::int32_t AddressLow = 0;
    std::int32_t AddressMid = 0;
    std::int32_t AddressHigh = 0;
    std::int32_t PageSize = 0;
    std::int32_t BankSize = 0;

    // The last byte read back from the socket, and the status-to-data tables.
    std::uint8_t DataByte = 0;
    std::array<std::uint8_t, 256> Model4ByteMap{};
    std::array<std::uint8_t, 256> LowNibbleMap{};
    std::array<std::uint8_t, 256> HighNibbleMap{};
};

}  // namespace voltrix
