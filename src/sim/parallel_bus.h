#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "sim/socket_chip.h"
#include "sim/vcd_trace.h"

namespace voltrix::sim {

// How an electrically writable parallel part (28C256, 29C256, 29F0x0) sees
// the socket: its address and write-enable pins as latch bits, chip enable
// on socket pin 22 and output enable on socket pin 24.
class ParallelPinout {
  public:
    static constexpr int kMaxAddressBits = 19;

    // addressPins: the part's pins of A0, A1, ...; wePin: its WE pin.
    ParallelPinout(int partPins, std::initializer_list<int> addressPins, int wePin);

    int AddressBits() const { return addressBits_; }
    std::uint32_t Address(const SocketLines& lines) const;
    bool Powered(const SocketLines& lines) const;
    bool WriteEnableLow(const SocketLines& lines) const { return !writeEnable_.Level(lines); }

    // The trace of a parallel part: A (bus), D (bus), CE, OE, WE, VPP.
    static std::vector<TraceLine> TraceLines(int addressBits);
    void TraceValues(const SocketLines& lines, std::uint32_t* values) const;

  private:
    struct Tap {
        std::uint8_t reg = 0;
        std::uint8_t mask = 0;  // 0: no latch drives the pin; it reads high
        bool Level(const SocketLines& lines) const {
            return mask == 0 || (lines.reg[reg] & mask) != 0;
        }
    };
    Tap TapOf(int partPin) const;

    int partPins_;
    int addressBits_ = 0;
    std::array<Tap, kMaxAddressBits> address_{};
    Tap writeEnable_;
};

// What one bus cycle of the socket did, as the part sees it.
struct BusCycle {
    enum class Kind { None, Write, ReadStart };
    Kind kind = Kind::None;
    std::uint32_t address = 0;
    std::uint8_t data = 0;
};

// Finds the write cycles and the start of each read in the stream of socket
// line changes. A write is CE and WE low with the outputs disabled; the
// address is taken on the falling edge of the later of CE/WE and the data on
// the rising edge of the first, as the datasheets time them. A read starts
// when CE and OE are both low with WE high.
class BusCycleDecoder {
  public:
    BusCycle Update(const SocketLines& lines, const ParallelPinout& pins);
    void Reset() { writing_ = reading_ = false; }
    // True while the part's outputs are enabled for reading.
    static bool Reading(const SocketLines& lines, const ParallelPinout& pins);

  private:
    bool writing_ = false;
    bool reading_ = false;
    std::uint32_t address_ = 0;
};

// The JEDEC-style unlock sequences: AAh at the first command address, 55h at
// the second, then a command byte at the first; command 80h takes a second
// AAh/55h/command triple (80h then 20h is 8020h), whose command 30h (sector
// erase) goes to any address: the sector's. Writes that break off a
// started sequence come back so the part can take them as ordinary data.
class CommandSequence {
  public:
    struct Write {
        std::uint32_t address = 0;
        std::uint8_t data = 0;
    };
    struct Result {
        enum class Kind { Pending, Command, NotCommand };
        Kind kind = Kind::Pending;
        std::uint16_t command = 0;
        // The writes of the sequence (or of the broken-off prefix) and this
        // write, in their order; a part that does not know the command takes
        // them as data.
        std::array<Write, 6> writes{};
        int count = 0;
    };

    // Addresses are compared after masking with decodeMask (A11 and up are
    // don't-care on the 29F parts).
    CommandSequence(std::uint32_t first, std::uint32_t second, std::uint32_t decodeMask)
        : first_(first), second_(second), mask_(decodeMask) {}

    Result Feed(std::uint32_t address, std::uint8_t data);
    void Reset() { step_ = 0; }

  private:
    bool Expected(std::uint32_t address, std::uint8_t data) const;

    std::uint32_t first_, second_, mask_;
    std::array<Write, 5> pending_{};
    int step_ = 0;
};

// The busy state of an internal write (or erase): DATA polling shows the
// complement of D7 of the last byte written, and D6 toggles on every read.
class WritePolling {
  public:
    void Start(std::uint64_t untilNs, std::uint8_t lastByte) {
        untilNs_ = untilNs;
        last_ = lastByte;
    }
    bool Busy(std::uint64_t nowNs) const { return nowNs < untilNs_; }
    void Read() { toggle_ = !toggle_; }
    std::uint8_t Value() const { return Value(last_); }
    std::uint8_t Value(std::uint8_t lastByte) const {
        return static_cast<std::uint8_t>((~lastByte & 0x80) | (toggle_ ? 0x40 : 0) |
                                         (lastByte & 0x3F));
    }

  private:
    std::uint64_t untilNs_ = 0;
    std::uint8_t last_ = 0xFF;
    bool toggle_ = false;
};

}  // namespace voltrix::sim
