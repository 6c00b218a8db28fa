#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/parallel_bus.h"
#include "sim/socket_chip.h"
#include "sim/vcd_trace.h"

namespace voltrix::sim {

// A 12 V flash of the Intel 28F010 kind (Catalyst CAT28F010, CAT28F020):
// VPP on pin 1, WE on pin 31. With VPP at its high level (12.0 V +-5 %)
// every write is a command:
//   00h read array        90h read identifier (maker at 0, device at 1)
//   40h (or 10h), then address/data: a program pulse, ended by C0h
//   C0h program verify    20h, 20h: an erase pulse, ended by A0h
//   A0h at an address: erase verify of that byte    FFh, FFh: reset
// A program pulse shorter than 10 us or an erase pulse shorter than 10 ms
// changes nothing; the stop timer ends longer ones, so a late host does no
// harm. A verify read sooner than 6 us (tWHGL) after its C0h or A0h
// command gives no valid data (counted). With VPP low the part only reads and ignores commands.
// Erasing a byte that was not programmed to 00h since the last erase over-erases it (counted).
class Intel28fChip : public SocketChip, public TraceSource {
  public:
    struct Part {
        const char* name;
        std::uint32_t size;
        std::uint8_t maker;
        std::uint8_t device;
    };
    static const Part* FindPart(std::string_view name);
    static const Part& PartAt(std::size_t index);

    static constexpr std::uint64_t kProgramPulseNs = 10'000;    // tWHWH1
    static constexpr std::uint64_t kErasePulseNs = 10'000'000;  // tWHWH2
    static constexpr std::uint64_t kVerifyRecoveryNs = 6'000;   // tWHGL
    static constexpr std::uint32_t kVppMinMv = 11'400;
    static constexpr std::uint32_t kVppMaxMv = 12'600;
    static constexpr std::uint32_t kVppAbsoluteMaxMv = 14'000;

    explicit Intel28fChip(const Part& part);

    std::string Name() const override { return part_.name; }
    BusDrive Drive(const SocketLines& lines) const override;
    void LinesChanged(const SocketLines& lines) override;
    std::vector<std::uint8_t>& Contents() override { return cells_; }
    std::uint64_t OverVoltageCount() const override { return overVoltage_; }

    std::vector<TraceLine> TraceLines() const override;
    void TraceValues(const SocketLines& lines, std::uint32_t* values) const override;

    // Faults:
    //   wrong-id:XXYY   another identifier
    //   weak:ADDR:N     the byte at ADDR takes its data only from its Nth
    //                   full program pulse on
    //   slow-erase:N    the array erases only at the Nth full erase pulse
    bool ApplyFault(std::string_view fault, std::string& error);

    std::uint64_t OverErased() const { return overErased_; }
    std::uint64_t ShortPulses() const { return shortPulses_; }
    std::uint64_t IgnoredWrites() const { return ignoredWrites_; }
    std::uint64_t ErasePulses() const { return erasePulses_; }
    // Port reads taken in verify mode before the data was valid.
    std::uint64_t EarlyVerifyReads() const { return earlyVerifyReads_; }

  private:
    enum class Mode {
        Array,
        Identifier,
        ProgramSetup,
        Programming,
        ProgramVerify,
        EraseSetup,
        Erasing,
        EraseVerify,
        ResetSetup
    };
    bool VppHigh(const SocketLines& lines) const;
    void HandleWrite(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs);
    void EndPulse(std::uint64_t nowNs);

    Part part_;
    ParallelPinout pins_;
    std::vector<std::uint8_t> cells_;
    std::vector<bool> zeroed_;  // programmed to 00h since the last erase
    BusCycleDecoder cycles_;
    Mode mode_ = Mode::Array;
    std::uint8_t maker_, device_;
    std::uint32_t pulseAddress_ = 0;
    std::uint8_t pulseData_ = 0xFF;
    std::uint64_t pulseStartNs_ = 0;
    std::uint32_t verifyAddress_ = 0;
    std::uint64_t verifyCommandNs_ = 0;
    mutable std::uint64_t earlyVerifyReads_ = 0;
    bool overVoltageNow_ = false;
    std::uint64_t overVoltage_ = 0;
    std::uint64_t overErased_ = 0;
    std::uint64_t shortPulses_ = 0;
    std::uint64_t ignoredWrites_ = 0;
    std::uint64_t erasePulses_ = 0;
    std::map<std::uint32_t, int> weak_;    // pulses a weak byte needs
    std::map<std::uint32_t, int> credit_;  // full pulses a weak byte had
    int erasePulsesNeeded_ = 1;
    int eraseCredit_ = 0;
};

std::unique_ptr<SocketChip> MakeIntel28fChip(std::string_view name,
                                             const std::vector<std::string>& faults,
                                             std::string& error);

// The faults a CAT28F0x0 takes, as they are typed.
const char* Intel28fFaults();

template <std::size_t Index>
std::unique_ptr<SocketChip> MakeIntel28fPart(const std::vector<std::string>& faults,
                                             std::string& error) {
    return MakeIntel28fChip(Intel28fChip::PartAt(Index).name, faults, error);
}

}  // namespace voltrix::sim
