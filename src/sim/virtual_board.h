#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "hardware/port_io.h"
#include "sim/socket_chip.h"
#include "sim/virtual_clock.h"

namespace voltrix::sim {

// Sees every port access of the virtual board, after the board has handled
// it (value = what was written or what the read returned).
class PortObserver {
  public:
    virtual ~PortObserver() = default;
    virtual void PortAccessed(bool write, std::uint16_t port, std::uint8_t value,
                              std::uint64_t nowNs) = 0;
};

// Sees every change of the socket lines (latches or settled data bus).
class SocketObserver {
  public:
    virtual ~SocketObserver() = default;
    virtual void SocketLinesChanged(const SocketLines& lines) = 0;
};

// The programmer board on a PC with the three standard parallel ports
// 378h, 278h and 3BCh. A board sits on one port (a second one can be added
// for the "last port wins" case); the other ports behave like PC ports with
// nothing attached. The socket of the first board can hold a chip.
class VirtualBoard : public PortIo {
  public:
    static constexpr std::uint64_t kDefaultAccessNs = 1000;  // one legacy LPT cycle

    explicit VirtualBoard(int model = 6, std::uint16_t base = 0x378);
    ~VirtualBoard() override;

    // A second board on another standard port. Returns false for a port that
    // is not 378h/278h/3BCh, already has a board, or a model other than 4, 5, 6.
    bool AddBoard(int model, std::uint16_t base);

    void Out(std::uint16_t port, std::uint8_t value) override;
    std::uint8_t In(std::uint16_t port) override;

    // The socket of the first board.
    void Insert(std::unique_ptr<SocketChip> chip);
    void Remove();
    SocketChip* Chip() const { return boards_[0].chip.get(); }

    // The first board's socket lines as they now stand.
    const SocketLines& Lines() const { return boards_[0].lines; }
    std::uint8_t Latch(int reg) const {
        return boards_[0].lines.reg[static_cast<std::size_t>(reg)];
    }
    int Model() const { return boards_[0].model; }
    std::uint16_t Base() const { return boards_[0].base; }

    VirtualClock& Clock() { return clock_; }
    const VirtualClock& Clock() const { return clock_; }
    // The platform's sleeps: time passes at once.
    void AdvanceMs(int ms);
    void SetAccessNs(std::uint64_t ns) { accessNs_ = ns; }

    std::uint64_t AccessCount() const { return accessCount_; }
    // Times the board's register 4 and the chip drove different levels on
    // the same data line (summed over all boards).
    std::uint64_t ContentionCount() const;
    // Times the chip in the first socket got a programming voltage above
    // its maximum.
    std::uint64_t OverVoltageCount() const {
        return boards_[0].chip ? boards_[0].chip->OverVoltageCount() : 0;
    }
    // What a real chip in the first socket would have suffered: the voltage
    // that ruined it ("" while intact), and the programming pulses that could
    // not program, too short or at a voltage outside its range ("" when
    // there were none).
    std::string DamageReport() const;
    std::string PulseReport() const;
    // The first board's socket in its safe idle state: no programming
    // voltage on any pin, outputs off, chip disabled, register 4 off the bus.
    bool SocketIdle() const;

    // Observers are borrowed; pass nullptr to detach. Unset costs one test.
    void SetPortObserver(PortObserver* observer) { portObserver_ = observer; }
    void SetSocketObserver(SocketObserver* observer) { socketObserver_ = observer; }

  private:
    struct Board {
        int model = 0;  // 0 = no board on this port
        std::uint16_t base = 0;
        std::uint8_t data = 0;
        std::uint8_t control = 0;
        SocketLines lines;
        std::unique_ptr<SocketChip> chip;
        std::uint64_t contention = 0;
        bool contending = false;
    };

    Board* BoardAt(std::uint16_t base);
    void ApplyLines(Board& board, bool notify);
    void Settle(Board& board, bool notify);
    bool ResolveBus(Board& board);
    void CountContention(Board& board, bool contended);
    std::uint8_t StatusOf(Board& board);

    std::array<Board, 2> boards_;
    // Ports with nothing attached: the PC's data and control registers.
    std::array<std::uint8_t, 3> emptyData_{};
    std::array<std::uint8_t, 3> emptyControl_{};
    VirtualClock clock_;
    std::uint64_t accessNs_ = kDefaultAccessNs;
    std::uint64_t accessCount_ = 0;
    PortObserver* portObserver_ = nullptr;
    SocketObserver* socketObserver_ = nullptr;
};

}  // namespace voltrix::sim
