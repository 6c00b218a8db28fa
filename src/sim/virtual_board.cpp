#include "sim/virtual_board.h"

#include <cassert>

#include "hardware/ports/unconnected_port.h"
#include "sim/socket_wiring.h"

namespace voltrix::sim {

namespace {

// ---------------------------------------------------------------------------
// What this model assumes about the board, all in one place.
//
// The PC inverts STROBE, AUTOFD and SELECTIN between the control register and
// the connector, so the board sees control XOR 0Bh. Models 5 and 6 put an
// inverter on all four lines, so they see the register XOR 04h.
constexpr std::uint8_t kPcControlInversion = 0x0B;
constexpr std::uint8_t kModel56LineInversion = 0x0F;
// On the lines: bit 0 low opens the selected latch; bits 1..3 select it;
// bit 2 also routes the high (1) or low (0) nibble of the data bus to the
// status lines.
constexpr std::uint8_t kLatchClosedLine = 0x01;
constexpr std::uint8_t kHighNibbleLine = 0x04;
constexpr std::array<int, 8> kLatchOfSelect{0, 2, 4, -1, 1, 3, -1, -1};
// The latches power up in a safe idle state: output enable off and no
// programming voltage (reg0 = 40h), no address, chip disabled with
// register 4 off the bus (reg3 = C0h), register 4 at FFh.
constexpr std::array<std::uint8_t, 5> kPowerOnLatches{0x40, 0x00, 0x00, 0xC0, 0xFF};
// The BIOS leaves the control register at 0Ch (INIT high, SELECTIN); ppdev's
// claim writes the same value. The data port starts at 00h.
constexpr std::uint8_t kPowerOnControl = 0x0C;
constexpr std::uint8_t kPowerOnData = 0x00;
// Undriven data lines are pulled up.
constexpr std::uint8_t kBusPullUps = 0xFF;
// Model 6 marks itself by pulling data line 4 low while reg3 bit 5 is set
// and nothing else drives that line.
constexpr std::uint8_t kReg3Reg4OffBus = 0x40;
constexpr std::uint8_t kReg3Model6Marker = 0x20;
constexpr std::uint8_t kModel6MarkerLine = 0x10;
// Status inputs the board leaves unconnected float high: the reserved bits
// 0..2, ERROR (bit 3) on model 4, BUSY (bit 7, read inverted as 0) on
// models 5 and 6.
constexpr std::uint8_t kStatusReservedBits = 0x07;
constexpr std::uint8_t kModel4UnusedStatus = 0x08;
// When the board's register 4 and the chip drive a line to different levels,
// the low side wins (a TTL/CMOS output sinks more than the other sources),
// and the board counts the episode.
// ---------------------------------------------------------------------------

// Model 4 returns data bits D0..D3 of a nibble on status lines ACK, BUSY,
// PAPEROUT, SELECT; the PC presents BUSY inverted in bit 7.
constexpr std::array<std::uint8_t, 16> MakeModel4Status() {
    std::array<std::uint8_t, 16> table{};
    for (unsigned n = 0; n < 16; ++n) {
        unsigned s = kStatusReservedBits | kModel4UnusedStatus;
        s |= (n & 1u) << 6;
        s |= ((n >> 1) & 1u) ? 0u : 0x80u;
        s |= ((n >> 2) & 1u) << 5;
        s |= ((n >> 3) & 1u) << 4;
        table[n] = static_cast<std::uint8_t>(s);
    }
    return table;
}
constexpr std::array<std::uint8_t, 16> kModel4Status = MakeModel4Status();

// Models 5 and 6 put D0..D3 of a nibble on ERROR, SELECT, PAPEROUT, ACK.
constexpr std::uint8_t Model56Status(unsigned nibble) {
    return static_cast<std::uint8_t>(kStatusReservedBits | (nibble << 3));
}

constexpr std::uint8_t BoardLines(int model, std::uint8_t control) {
    std::uint8_t lines = static_cast<std::uint8_t>((control ^ kPcControlInversion) & 0x0F);
    if (model != 4)
        lines ^= kModel56LineInversion;
    return lines;
}

constexpr bool IsStandardBase(std::uint16_t base) {
    return base == 0x378 || base == 0x278 || base == 0x3BC;
}

constexpr int EmptySlot(std::uint16_t base) {
    return base == 0x378 ? 0 : base == 0x278 ? 1 : 2;
}

}  // namespace

VirtualBoard::VirtualBoard(int model, std::uint16_t base) {
    const bool added = AddBoard(model, base);
    assert(added && "a virtual board needs model 4, 5 or 6 on 378h, 278h or 3BCh");
    (void)added;
}

VirtualBoard::~VirtualBoard() = default;

bool VirtualBoard::AddBoard(int model, std::uint16_t base) {
    if ((model != 4 && model != 5 && model != 6) || !IsStandardBase(base))
        return false;
    for (auto& board : boards_) {
        if (board.model != 0 && board.base == base)
            return false;
        if (board.model == 0) {
            board.model = model;
            board.base = base;
            board.data = kPowerOnData;
            board.control = kPowerOnControl;
            board.lines.reg = kPowerOnLatches;
            board.lines.bus = kBusPullUps;
            Settle(board, false);
            return true;
        }
    }
    return false;
}

VirtualBoard::Board* VirtualBoard::BoardAt(std::uint16_t base) {
    if (boards_[0].base == base)
        return &boards_[0];
    if (boards_[1].model != 0 && boards_[1].base == base)
        return &boards_[1];
    return nullptr;
}

void VirtualBoard::Out(std::uint16_t port, std::uint8_t value) {
    ++accessCount_;
    clock_.AdvanceNs(accessNs_);
    const auto base = static_cast<std::uint16_t>(port & ~3u);
    const unsigned offset = port & 3u;
    if (Board* board = BoardAt(base)) {
        if (offset == 0) {
            board->data = value;
            ApplyLines(*board, true);
        } else if (offset == 2) {
            board->control = value;
            ApplyLines(*board, true);
        }
    } else if (IsStandardBase(base)) {
        if (offset == 0)
            emptyData_[static_cast<std::size_t>(EmptySlot(base))] = value;
        if (offset == 2)
            emptyControl_[static_cast<std::size_t>(EmptySlot(base))] = value;
    }
    if (portObserver_)
        portObserver_->PortAccessed(true, port, value, clock_.NowNs());
}

std::uint8_t VirtualBoard::In(std::uint16_t port) {
    ++accessCount_;
    clock_.AdvanceNs(accessNs_);
    const auto base = static_cast<std::uint16_t>(port & ~3u);
    const unsigned offset = port & 3u;
    // No device answers outside the three ports: the bus floats high.
    std::uint8_t value = 0xFF;
    if (Board* board = BoardAt(base)) {
        if (offset == 0)
            value = board->data;
        if (offset == 1)
            value = StatusOf(*board);
        if (offset == 2)
            value = ports::UnconnectedControl(board->control);
    } else if (IsStandardBase(base)) {
        const auto slot = static_cast<std::size_t>(EmptySlot(base));
        if (offset == 0)
            value = emptyData_[slot];
        if (offset == 1)
            value = ports::kUnconnectedStatus;
        if (offset == 2)
            value = ports::UnconnectedControl(emptyControl_[slot]);
    }
    if (portObserver_)
        portObserver_->PortAccessed(false, port, value, clock_.NowNs());
    return value;
}

// An open latch follows the data port, whichever code opened it.
void VirtualBoard::ApplyLines(Board& board, bool notify) {
    const std::uint8_t lines = BoardLines(board.model, board.control);
    if (lines & kLatchClosedLine)
        return;
    const int reg = kLatchOfSelect[(lines >> 1) & 7u];
    if (reg < 0)
        return;
    std::uint8_t& latch = board.lines.reg[static_cast<std::size_t>(reg)];
    if (latch == board.data)
        return;
    latch = board.data;
    Settle(board, notify);
}

// The data bus from register 4, the chip and the pull-ups; true when the
// board and the chip drive a line to different levels.
bool VirtualBoard::ResolveBus(Board& board) {
    SocketLines& lines = board.lines;
    const bool boardDrives = (lines.reg[3] & kReg3Reg4OffBus) == 0;
    const BusDrive chip = board.chip ? board.chip->Drive(lines) : BusDrive{};
    std::uint8_t bus = kBusPullUps;
    bool contended = false;
    if (boardDrives) {
        contended = ((lines.reg[4] ^ chip.value) & chip.mask) != 0;
        bus = static_cast<std::uint8_t>(lines.reg[4] & (chip.value | ~chip.mask));
    } else {
        bus = static_cast<std::uint8_t>((bus & ~chip.mask) | (chip.value & chip.mask));
        if (board.model == 6 && (lines.reg[3] & kReg3Model6Marker) &&
            !(chip.mask & kModel6MarkerLine))
            bus = static_cast<std::uint8_t>(bus & ~kModel6MarkerLine);
    }
    lines.bus = bus;
    return contended;
}

void VirtualBoard::CountContention(Board& board, bool contended) {
    if (contended && !board.contending)
        ++board.contention;
    board.contending = contended;
}

// A line change settles in one access: the chip sees the new lines, and
// whatever it drives in answer (an acknowledge, a read's data) is on the
// bus, and in any fight with register 4, before the write is over.
void VirtualBoard::Settle(Board& board, bool notify) {
    SocketLines& lines = board.lines;
    lines.nowNs = clock_.NowNs();
    lines.vppMv = wiring::ProgrammingVoltageMv(lines.reg, board.model);
    bool contended = ResolveBus(board);
    if (notify && board.chip) {
        board.chip->LinesChanged(lines);
        contended = ResolveBus(board);
    }
    CountContention(board, contended);
    if (notify && socketObserver_ && &board == &boards_[0])
        socketObserver_->SocketLinesChanged(lines);
}

std::uint8_t VirtualBoard::StatusOf(Board& board) {
    // A chip's outputs may change with time alone (a write cycle ending).
    if (board.chip) {
        const std::uint8_t before = board.lines.bus;
        board.lines.nowNs = clock_.NowNs();
        const bool contended = ResolveBus(board);
        if (board.lines.bus != before) {
            board.chip->LinesChanged(board.lines);
            CountContention(board, ResolveBus(board));
            if (socketObserver_ && &board == &boards_[0])
                socketObserver_->SocketLinesChanged(board.lines);
        } else {
            CountContention(board, contended);
        }
    }
    const bool high = (BoardLines(board.model, board.control) & kHighNibbleLine) != 0;
    const unsigned nibble = high ? board.lines.bus >> 4 : board.lines.bus & 0x0Fu;
    return board.model == 4 ? kModel4Status[nibble] : Model56Status(nibble);
}

void VirtualBoard::Insert(std::unique_ptr<SocketChip> chip) {
    boards_[0].chip = std::move(chip);
    Settle(boards_[0], true);
}

void VirtualBoard::Remove() {
    boards_[0].chip.reset();
    Settle(boards_[0], true);
}

void VirtualBoard::AdvanceMs(int ms) {
    clock_.AdvanceMs(ms);
}

std::string VirtualBoard::DamageReport() const {
    const SocketChip* chip = boards_[0].chip.get();
    return chip ? chip->DamageText() : std::string();
}

std::string VirtualBoard::PulseReport() const {
    const SocketChip* chip = boards_[0].chip.get();
    if (!chip)
        return {};
    const auto pulses = [](std::uint64_t n) {
        return std::to_string(n) + (n == 1 ? " programming pulse" : " programming pulses");
    };
    std::string report;
    if (const std::uint64_t n = chip->ShortPulseCount(); n != 0)
        report = chip->Name() + " got " + pulses(n) +
                 " shorter than its datasheet minimum; they programmed nothing";
    if (const std::uint64_t n = chip->OffVoltagePulseCount(); n != 0)
        report += (report.empty() ? chip->Name() + " got " : std::string("; and ")) + pulses(n) +
                  " at a VPP outside its programming range; they programmed nothing";
    return report;
}

bool VirtualBoard::SocketIdle() const {
    const SocketLines& lines = boards_[0].lines;
    constexpr std::uint8_t kVppRoutes = wiring::kReg0Vpp24 | wiring::kReg0Vpp3 | wiring::kReg0Vpp1;
    constexpr std::uint8_t kOff = wiring::kReg3ChipEnable | wiring::kReg3Reg4Outputs;
    return (lines.reg[0] & kVppRoutes) == 0 && (lines.reg[0] & wiring::kReg0OutputEnable) != 0 &&
           (lines.reg[3] & kOff) == kOff;
}

std::uint64_t VirtualBoard::ContentionCount() const {
    return boards_[0].contention + boards_[1].contention;
}

}  // namespace voltrix::sim
