#pragma once

#include <array>
#include <cstdint>

#include "base/clock.h"
#include "base/context.h"

namespace voltrix {

class Registers;

// Register loads in the fewest port accesses the register map allows. A
// load is the data port, the register's strobe code and its idle code
// (three accesses), and each access is left out when the port already
// holds what it would write: a latch that already holds the value is not
// loaded at all, and two registers loaded with one value share one data
// write. The latch is always closed again before the data port changes,
// and the strobe is the only access that changes the latch; its moment is
// the load's edge.
//
// Times between edges are kept by the clock, not by the accesses: a load
// may ask for a minimum since the last marked edge, and then writes its
// data and idle code first, waits what is left, and strobes. A wait that
// the accesses in between already cover costs nothing.
//
// What the ports and latches hold is known only from this class's own
// writes: Forget() before the first load of a sequence, and Resync() after
// a register written the exact way in between. The shadows of Registers
// follow every load, so the exact routines can carry on after a sequence.
class FastLatches {
  public:
    FastLatches(Context& ctx, Clock& clock, Registers& regs)
        : ctx_(ctx), clock_(clock), regs_(regs) {}

    // Nothing known: the first load of each register writes all it needs,
    // the idle code before the data port.
    void Forget();
    // Register reg was just written by the exact register write from its
    // shadow: the latch, the data port and the control port are known again.
    void Resync(int reg);

    // Loads value into register reg (and its shadow) and marks its edge.
    void Load(int reg, std::uint8_t value);
    // The same, with its edge at least afterNs after the last marked edge.
    void LoadAfter(int reg, std::uint8_t value, std::uint64_t afterNs);
    // Marks the clock now as the last edge.
    void Mark();
    // Waits until ns have passed since the last marked edge, or until the
    // clock reads ns; the time of the last marked edge.
    void WaitSinceMark(std::uint64_t ns);
    void WaitUntil(std::uint64_t ns);
    std::uint64_t MarkNs() const { return markNs_; }

    // Reads the data bus through the status port, the nibble the control
    // port already selects first, after ns since the last marked edge.
    std::uint8_t Read(std::uint64_t afterNs = 0);

    // What register reg holds (its shadow), and that value with the bits
    // of set set and those of clear cleared.
    std::uint8_t Latch(int reg) const;
    std::uint8_t Changed(int reg, std::uint8_t set, std::uint8_t clear) const;

  private:
    static constexpr int kUnknown = -1;
    void Control(std::uint8_t code);
    void Data(std::uint8_t value);
    void StoreShadow(int reg, std::uint8_t value);

    Context& ctx_;
    Clock& clock_;
    Registers& regs_;
    std::array<int, 5> latch_{kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
    int data_ = kUnknown;
    int control_ = kUnknown;
    std::uint64_t markNs_ = 0;
};

}  // namespace voltrix
