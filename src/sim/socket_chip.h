#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace voltrix::sim {

// What the board presents to the socket at one moment: the five latches as
// they stand (reg[0]..reg[4]), the data bus as it settles, the level of the
// board's programming-voltage supply (on whichever pins register 0 routes it
// to) in millivolts, and the virtual time in nanoseconds.
struct SocketLines {
    std::array<std::uint8_t, 5> reg{};
    std::uint8_t bus = 0xFF;
    std::uint32_t vppMv = 12500;
    std::uint64_t nowNs = 0;
};

// The bits of the data bus a chip drives, and their levels.
struct BusDrive {
    std::uint8_t mask = 0;
    std::uint8_t value = 0;
};

// A chip in the board's socket. The board asks Drive() what the chip puts
// on the data bus for the lines as they now stand, resolves the bus
// (board, chip, pull-ups), then tells the chip with LinesChanged(). Each chip
// decodes the latch bits through its own pin-out.
class SocketChip {
  public:
    virtual ~SocketChip() = default;
    virtual std::string Name() const = 0;
    virtual BusDrive Drive(const SocketLines& lines) const = 0;
    virtual void LinesChanged(const SocketLines& lines) = 0;
    // The memory array, for the socket file and for tests.
    virtual std::vector<std::uint8_t>& Contents() = 0;
    // Times a programming voltage above the chip's maximum reached it.
    virtual std::uint64_t OverVoltageCount() const { return 0; }
    // Programming pulses too short to program anything.
    virtual std::uint64_t ShortPulseCount() const { return 0; }
    // Programming pulses at a voltage outside the chip's programming range.
    virtual std::uint64_t OffVoltagePulseCount() const { return 0; }
    // What damaged the chip (a voltage it cannot stand), "" while intact.
    virtual std::string DamageText() const { return {}; }
    // What the chip saw of its datasheet timing that a real one would
    // misread, in one line; "" when nothing.
    virtual std::string TimingWarning() const { return {}; }
};

}  // namespace voltrix::sim
