#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/device_descriptor.h"
#include "sim/socket_chip.h"
#include "sim/vcd_trace.h"

namespace voltrix::sim {

// A 24Cxx two-wire EEPROM in the board's 8-pin socket: SCL on the
// chip-enable line, SDA on data line 7 (open drain: the part only ever
// pulls it low). Up to the 24C16 one word-address byte follows the select
// byte, whose three device bits are the A2..A0 pins (tied low in the
// socket) where the part has no block bits, and the block bits a8 (24C04),
// a9 a8 (24C08) or a10..a8 (24C16) where it has them; from the 24C32 on two
// word-address bytes follow (bits above the array are ignored) and the
// select bits are the pins. A write is a page: the bytes wrap inside the
// page and go into the array on the stop condition; during the write cycle
// the part acknowledges nothing (acknowledge polling). Reads go on
// sequentially from the address pointer, which wraps at the end of the
// array.
//
// The part checks the bus times of the datasheets' standard mode (100 kHz)
// and counts every one that falls short: SCL low and high within a
// transfer, data set-up before SCL rises, start set-up and hold, stop
// set-up and the bus free time before a start.
class SerialEepromChip : public SocketChip, public TraceSource {
  public:
    struct Part {
        const char* name;
        DeviceKey key;  // the part's catalog row
        std::uint32_t size;
        std::uint32_t pageSize;
        int addressBytes;
    };
    static const Part* FindPart(std::string_view name);
    static std::vector<std::string> PartNames();
    static const Part& PartAt(std::size_t index);

    // tWR: 5 ms maximum on current parts.
    static constexpr std::uint64_t kWriteCycleNs = 5'000'000;

    // The bus times the part checks, and their standard-mode minimums.
    enum class BusTime { Low, High, DataSetup, StartSetup, StartHold, StopSetup, BusFree, Count };
    static constexpr std::uint64_t kMinimumNs[] = {4700, 4000, 250, 4700, 4000, 4000, 4700};
    static const char* BusTimeName(BusTime time);

    explicit SerialEepromChip(const Part& part);

    std::string Name() const override { return part_.name; }
    BusDrive Drive(const SocketLines& lines) const override;
    void LinesChanged(const SocketLines& lines) override;
    std::vector<std::uint8_t>& Contents() override { return cells_; }
    std::string TimingWarning() const override;

    std::vector<TraceLine> TraceLines() const override;
    void TraceValues(const SocketLines& lines, std::uint32_t* values) const override;

    // Faults in their command-line form:
    //   silent            never acknowledges (a part that is not there)
    //   stop-ack:N        acknowledges N bytes, then never again
    //   write-protect     WP high: bytes are acknowledged, nothing is written
    //   slow-write        every write cycle takes 10 ms
    bool ApplyFault(std::string_view fault, std::string& error);

    // What the part saw, for tests.
    struct Stats {
        std::uint64_t starts = 0;
        std::uint64_t stops = 0;
        std::uint64_t writeCycles = 0;
        std::uint64_t bytesSent = 0;   // bytes the part put on the bus
        std::uint64_t bytesAcked = 0;  // of those, the ones the master acknowledged
        std::uint64_t bytesNotAcked = 0;
        std::vector<std::uint8_t> selectBytes;  // every select byte it received
        // Every page write: the address of its first byte and its byte
        // count; and the writes that ran past their page's end and wrapped.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pageWrites;
        std::uint64_t wrappedPages = 0;
        // Bus times below their minimum, by BusTime.
        std::uint64_t shortTimes[static_cast<int>(BusTime::Count)] = {};
        std::uint64_t ShortTimes() const;
    };
    const Stats& Statistics() const { return stats_; }

  private:
    enum class Phase { Idle, Receive, Acknowledge, Transmit, MasterAck };
    enum class Expect { Select, AddressHigh, AddressLow, Data, Read };

    void ByteReceived(std::uint64_t nowNs);
    bool TakeSelect(std::uint8_t select);
    void LoadOutput();
    void StartWrite(std::uint64_t nowNs);
    bool Acknowledges() const;
    void CheckTimes(bool scl, bool sda, std::uint64_t nowNs);
    void Check(BusTime time, std::uint64_t sinceNs, std::uint64_t nowNs);

    Part part_;
    std::vector<std::uint8_t> cells_;
    std::vector<std::uint8_t> page_;
    std::vector<bool> pageLoaded_;
    std::uint32_t pageBase_ = 0;
    std::uint32_t writeFirst_ = 0;  // address of the write's first byte
    std::uint32_t writeBytes_ = 0;  // bytes the write loaded
    bool pageHasData_ = false;

    Phase phase_ = Phase::Idle;
    Expect expect_ = Expect::Select;
    int bits_ = 0;
    std::uint8_t shift_ = 0;
    bool masterAcked_ = false;
    std::uint32_t pointer_ = 0;
    bool prevScl_ = true;
    bool prevSda_ = true;
    std::uint64_t busyUntilNs_ = 0;
    std::uint64_t writeCycleNs_ = kWriteCycleNs;

    // When each line last moved (kNever: not yet), and whether a transfer
    // runs (a start seen, no stop since).
    static constexpr std::uint64_t kNever = UINT64_MAX;
    std::uint64_t sclRiseNs_ = kNever;
    std::uint64_t sclFallNs_ = kNever;
    std::uint64_t sdaChangeNs_ = kNever;
    std::uint64_t startNs_ = kNever;
    std::uint64_t stopNs_ = kNever;
    bool transfer_ = false;

    bool silent_ = false;
    std::int64_t acksLeft_ = -1;  // -1: no limit
    bool writeProtect_ = false;
    Stats stats_;
};

// The part called name ("24C08", ...) with the faults applied; nullptr with
// error set for a fault the part does not know.
std::unique_ptr<SocketChip> MakeSerialEepromChip(std::string_view name,
                                                 const std::vector<std::string>& faults,
                                                 std::string& error);

// The faults a 24Cxx part takes, as they are typed.
const char* SerialEepromFaults();

// A maker per part (in the order of the part table), for the chip table.
template <std::size_t Index>
std::unique_ptr<SocketChip> MakeSerialEepromPart(const std::vector<std::string>& faults,
                                                 std::string& error) {
    return MakeSerialEepromChip(SerialEepromChip::PartAt(Index).name, faults, error);
}

}  // namespace voltrix::sim
