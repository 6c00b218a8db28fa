/*
 * Loads the board's registers and reads its data bus while skipping port writes that would change
 * nothing. Each load compares the value with a cached copy of the latch, then goes through Data
 * and Control, which compare again with the last byte sent to their port. Timing hangs on one
 * stored mark, renewed at each strobe, from which later loads and reads measure their minimum
 * delay.
 */
#include "hardware/fast_latches.h"

#include <cassert>

#include "base/state.h"
#include "hardware/port_io.h"
#include "hardware/registers.h"

namespace voltrix {

// kUnknown is -1, which no byte can equal, so each cached comparison fails and the next write
// really goes out.
void FastLatches::Forget() {
    latch_.fill(kUnknown);
    data_ = kUnknown;
    control_ = kUnknown;
    markNs_ = clock_.ReadingNs(ClockReading::Mark);
}

// Touches no port: it copies the shadow and assumes the exact write ended on the register's idle
// code.
void FastLatches::Resync(int reg) {
    assert(reg >= 0 && reg <= 4);
    const std::uint8_t value = Latch(reg);
    latch_[static_cast<std::size_t>(reg)] = value;
    data_ = value;
    control_ = regs_.board.RegisterMap[static_cast<std::size_t>(reg)].IdleCode;
}

std::uint8_t FastLatches::Latch(int reg) const {
    const BoardRegisters& b = regs_.board;
    const std::int16_t values[5] = {b.Reg0Value, b.Reg1Value, b.Reg2Value, b.Reg3Value,
                                    b.Reg4Value};
    return static_cast<std::uint8_t>(values[reg]);
}

// Clearing is applied last, so a bit in both masks ends up clear: 40h with set 08h and clear 40h
// gives 08h.
std::uint8_t FastLatches::Changed(int reg, std::uint8_t set, std::uint8_t clear) const {
    return static_cast<std::uint8_t>((Latch(reg) | set) & ~clear);
}

void FastLatches::StoreShadow(int reg, std::uint8_t value) {
    BoardRegisters& b = regs_.board;
    std::int16_t* shadows[5] = {&b.Reg0Value, &b.Reg1Value, &b.Reg2Value, &b.Reg3Value,
                                &b.Reg4Value};
    *shadows[reg] = value;
}

void FastLatches::Control(std::uint8_t code) {
    if (control_ == code)
        return;
    ctx_.port.Out(static_cast<std::uint16_t>(regs_.board.ControlPort), code);
    control_ = code;
}

void FastLatches::Data(std::uint8_t value) {
    if (data_ == value)
        return;
    ctx_.port.Out(static_cast<std::uint16_t>(ctx_.s.PortBase), value);
    data_ = value;
}

void FastLatches::Load(int reg, std::uint8_t value) {
    LoadAfter(reg, value, 0);
}

void FastLatches::LoadAfter(int reg, std::uint8_t value, std::uint64_t afterNs) {
    assert(reg >= 0 && reg <= 4);
    // A skipped load makes no edge: it neither waits nor moves the mark, so later delays still
    // count from the older strobe.
    if (latch_[static_cast<std::size_t>(reg)] == value)
        return;
    const RegisterCodes codes = regs_.board.RegisterMap[static_cast<std::size_t>(reg)];
    const auto idle = static_cast<std::uint8_t>(codes.IdleCode);
    // Until the control port is known, it goes to a closed code first: the
    // data write must not reach a latch some earlier code left open.
    if (control_ == kUnknown)
        Control(idle);
    Data(value);
    WaitSinceMark(afterNs);
    Control(static_cast<std::uint8_t>(codes.StrobeCode));
    Mark();
    // Closed again before anything else reaches the data port.
    Control(idle);
    latch_[static_cast<std::size_t>(reg)] = value;
    StoreShadow(reg, value);
}

void FastLatches::Mark() {
    markNs_ = clock_.ReadingNs(ClockReading::Mark);
}

void FastLatches::WaitSinceMark(std::uint64_t ns) {
    if (ns != 0)
        WaitUntil(markNs_ + ns);
}

void FastLatches::WaitUntil(std::uint64_t ns) {
    const std::uint64_t now = clock_.MonotonicNs();
    // The test also keeps the unsigned subtraction from wrapping into a huge wait once the moment
    // has passed.
    if (ns > now)
        clock_.WaitNs(ns - now);
}

std::uint8_t FastLatches::Read(std::uint64_t afterNs) {
    State& s = ctx_.s;
    BoardRegisters& board = regs_.board;
    // Without a known model no port is touched and the last byte read is returned again.
    if (s.HardwareModel != 4 && s.HardwareModel != 5 && s.HardwareModel != 6)
        return board.DataByte;
    const auto low = static_cast<std::uint8_t>(board.NibbleSelectLow);
    const auto high = static_cast<std::uint8_t>(board.NibbleSelectHigh);
    const auto status = static_cast<std::uint16_t>(board.StatusPort);
    PortIo& port = ctx_.port;
    // Starting with the nibble already selected saves a control write; the read ends on the other
    // one, so consecutive reads alternate their order.
    const bool highFirst = control_ == high;
    Control(highFirst ? high : low);
    WaitSinceMark(afterNs);
    const std::uint8_t first = port.In(status);
    Control(highFirst ? low : high);
    const std::uint8_t second = port.In(status);
    const std::uint8_t s1 = highFirst ? second : first;
    const std::uint8_t s2 = highFirst ? first : second;
    // The top four status bits carry each nibble: s1 = 50h and s2 = A0h give map index A5h.
    if (s.HardwareModel == 4)
        board.DataByte = board.Model4ByteMap[static_cast<std::size_t>((s1 >> 4) | (s2 & 0xF0))];
    else
        board.DataByte =
            static_cast<std::uint8_t>(board.HighNibbleMap[s2] | board.LowNibbleMap[s1]);
    return board.DataByte;
}

}  // namespace voltrix
