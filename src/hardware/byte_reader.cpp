#include "hardware/byte_reader.h"

#include <cstdint>

#include "base/state.h"
#include "hardware/port_io.h"
#include "hardware/registers.h"
#include "hardware/timing.h"

namespace voltrix {

namespace {

// Model 4 wires the nibble lines to the status bits out of order. Index bit
// n of a (low nibble in bits 0..3, high nibble in bits 4..7) lands on data
// bit kModel4BitTarget[n].
constexpr int kModel4BitTarget[8] = {3, 2, 0, 1, 7, 6, 4, 5};
// BUSY (status bit 7) reads inverted in the PC's status register; after the
// permutation it sits on data bits 1 and 5.
constexpr std::uint8_t kModel4Inverted = 0x22;

}  // namespace

void ByteReader::BuildDecodingTables() {
    BoardRegisters& board = regs_.board;
    for (int i = 0; i < 256; ++i) {
        int permuted = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (i & (1 << bit))
                permuted |= 1 << kModel4BitTarget[bit];
        const auto index = static_cast<std::size_t>(i);
        board.Model4ByteMap[index] = static_cast<std::uint8_t>(permuted ^ kModel4Inverted);
        // Models 5 and 6 present a nibble on ERROR, SELECT, PAPEROUT, ACK
        // (status bits 3..6), in order and uninverted.
        board.LowNibbleMap[index] = static_cast<std::uint8_t>((i >> 3) & 0x0F);
        board.HighNibbleMap[index] = static_cast<std::uint8_t>(board.LowNibbleMap[index] << 4);
    }
}

void ByteReader::GetNibbles() {
    State& s = ctx_.s;
    BoardRegisters& board = regs_.board;
    PortIo& port = ctx_.port;
    const auto control = static_cast<std::uint16_t>(board.ControlPort);
    const auto status = static_cast<std::uint16_t>(board.StatusPort);
    if (s.HardwareModel == 4) {
        port.Out(control, static_cast<std::uint8_t>(board.NibbleSelectLow));
        const std::uint8_t s1 = port.In(status);
        port.Out(control, static_cast<std::uint8_t>(board.NibbleSelectHigh));
        const std::uint8_t s2 = port.In(status);
        board.DataByte = board.Model4ByteMap[static_cast<std::size_t>((s1 >> 4) | (s2 & 0xF0))];
    } else if (s.HardwareModel == 5 || s.HardwareModel == 6) {
        port.Out(control, static_cast<std::uint8_t>(board.NibbleSelectLow));
        const std::uint8_t low = board.LowNibbleMap[port.In(status)];
        port.Out(control, static_cast<std::uint8_t>(board.NibbleSelectHigh));
        board.DataByte = static_cast<std::uint8_t>(board.HighNibbleMap[port.In(status)] | low);
    }
}

// The serial data line is data bit 7, which comes back in the high nibble.
void ByteReader::GetNibbles24CXX() {
    State& s = ctx_.s;
    BoardRegisters& board = regs_.board;
    PortIo& port = ctx_.port;
    port.Out(static_cast<std::uint16_t>(board.ControlPort),
             static_cast<std::uint8_t>(board.NibbleSelectHigh));
    const std::uint8_t status = port.In(static_cast<std::uint16_t>(board.StatusPort));
    if (s.HardwareModel == 4)
        board.DataByte = board.Model4ByteMap[status & 0xF0];
    else if (s.HardwareModel == 5 || s.HardwareModel == 6)
        board.DataByte = board.HighNibbleMap[status];
}

// Drives FFh from register 4 for a moment before releasing the bus, so the
// read starts from a known high level on every line the chip does not pull.
void ByteReader::ReadBackByte() {
    regs_.board.Reg4Value = 0xFF;
    regs_.SetReg4();
    timing_.Delay10Loops();
    regs_.REG4OFF();
    timing_.Delay10Loops();
    GetNibbles();
}

}  // namespace voltrix
