#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/eprom_pinouts.h"
#include "sim/socket_chip.h"

namespace voltrix::sim {

// A UV-erasable EPROM in the socket, behaving as its datasheet says:
// it drives the data lines only when powered and output-enabled and either
// selected or in its program-verify state, and it programs only under a
// valid pulse with the programming voltage on its VPP pin and its outputs
// disabled. Programming only clears bits (cell &= data).
//
// Time and voltage count as on the real part, with the figures of its
// catalog row's datasheet:
//  - a pulse of at least the datasheet minimum tPW at a VPP inside the
//    programming range counts as one pulse; a byte takes its value once it
//    has had the pulses it needs (one, unless a fault asks for more);
//  - a pulse shorter than the minimum gives the cell no charge at all and is
//    counted as a short pulse;
//  - a VPP above the part's absolute maximum on its VPP pin, or 21 V or
//    25 V on any other pin (the device selected is not the chip in the
//    socket), damages the chip for good: from then on it programs nothing
//    and every cell reads back inverted.
// The other pins are taken to stand the 12-13 V that A9 takes in identifier
// mode, so a 12.5 V supply on the wrong pin is not counted as damage.
class EpromChip : public SocketChip {
  public:
    explicit EpromChip(const EpromPart& part);

    std::string Name() const override { return std::string(part_.name); }
    BusDrive Drive(const SocketLines& lines) const override;
    void LinesChanged(const SocketLines& lines) override;
    std::vector<std::uint8_t>& Contents() override { return cells_; }

    // Faults in their command-line form:
    //   pulses:N             every byte needs N full pulses before it takes its value
    //   weak:ADDR:N          the byte at ADDR needs N full pulses
    //   vpp:VOLTS            the chip programs at VOLTS -0.3/+0.5 V (12.5, 21, 25 ...)
    //                        and is damaged above VOLTS + 1 V
    //   stuck:ADDR:BIT[:L]   bit BIT at ADDR always reads L (default 1)
    //   not-erased[:VALUE]   every byte holds VALUE (default 00h)
    // Numbers may be decimal or 0x-prefixed hex. Returns false with error set
    // for a fault this chip does not know.
    bool ApplyFault(std::string_view fault, std::string& error);

    void SetPulsesPerByte(int pulses) { pulsesPerByte_ = pulses; }
    void SetWeakByte(std::uint32_t address, int pulses) { weak_[address] = pulses; }
    void SetStuckBit(std::uint32_t address, int bit, bool level);

    // What the chip has seen, for tests: every completed programming pulse.
    std::uint64_t PulseCount() const { return pulseCount_; }
    // Pulses shorter than the datasheet minimum (they programmed nothing).
    std::uint64_t ShortPulseCount() const override { return shortPulses_; }
    // Pulses at a VPP outside the programming range (they programmed nothing).
    std::uint64_t OffVoltagePulseCount() const override { return offVoltagePulses_; }
    // What ruined the chip; "" while it is intact.
    std::string DamageText() const override;
    bool Damaged() const { return damage_ != Damage::None; }
    // Keeps the width of every pulse given to the byte at address.
    void WatchPulses(std::uint32_t address) { watched_ = address; }
    const std::vector<std::uint64_t>& WatchedPulseNs() const { return watchedWidths_; }
    int PulsesAt(std::uint32_t address) const;
    std::uint32_t Size() const { return part_.size; }
    // Widths of the shortest and longest pulse so far, in virtual time
    // (0 before the first pulse).
    std::uint64_t ShortestPulseNs() const { return pulseCount_ ? shortestPulseNs_ : 0; }
    std::uint64_t LongestPulseNs() const { return longestPulseNs_; }
    std::uint64_t OverVoltageCount() const override { return overVoltage_; }
    std::uint64_t PulseWidthNs() const { return pulseNs_; }
    std::uint64_t PulseMinNs() const { return pulseMinNs_; }
    // The programming range and the absolute maximum on the VPP pin.
    std::uint32_t VppMinMv() const { return vpp_.minMv; }
    std::uint32_t VppMaxMv() const { return vpp_.maxMv; }
    std::uint32_t VppAbsoluteMaxMv() const { return vpp_.absoluteMaxMv; }
    // Any pin but VPP: what A9 stands in identifier mode.
    static constexpr std::uint32_t kOtherPinMaxMv = 14000;
    // The range a vpp:VOLTS fault gives around VOLTS.
    static constexpr std::uint32_t kVppBelowMv = 300;
    static constexpr std::uint32_t kVppAboveMv = 500;
    static constexpr std::uint32_t kVppDamageAboveMv = 1000;

  private:
    // One socket pin as the chip sees it: a latch bit, and the register-0
    // bit that routes the programming voltage onto it (which reads high).
    struct Tap {
        std::uint8_t reg = 0;
        std::uint8_t mask = 0;  // 0: no latch drives the pin, it reads high
        std::uint8_t vppMask = 0;
        bool Level(const SocketLines& lines) const {
            return (lines.reg[0] & vppMask) != 0 || mask == 0 || (lines.reg[reg] & mask) != 0;
        }
        bool Voltage(const SocketLines& lines) const { return (lines.reg[0] & vppMask) != 0; }
    };

    Tap TapOf(int partPin) const;
    std::uint32_t Address(const SocketLines& lines) const;
    bool Powered(const SocketLines& lines) const;
    bool Programming(const SocketLines& lines) const;
    std::uint8_t Read(std::uint32_t address) const;
    void FinishPulse(std::uint64_t nowNs);

    const EpromPart& part_;
    int addressBits_ = 0;
    std::vector<Tap> address_;
    Tap chipEnable_, outputEnable_, vppPin_, program_;
    // Register-0 bits that route the supply to a pin of the part that is not
    // its VPP pin, and the part pin each bit reaches.
    std::uint8_t wrongPinRoutes_ = 0;
    std::array<std::uint8_t, 8> wrongPinOfRoute_{};
    std::vector<std::uint8_t> cells_;
    std::vector<std::uint16_t> pulses_;
    // Full pulses each byte has had.
    std::vector<std::uint16_t> credit_;
    std::uint64_t pulseNs_ = 0;
    std::uint64_t pulseMinNs_ = 0;
    struct Vpp {
        std::uint32_t minMv = 0;
        std::uint32_t maxMv = 0;
        std::uint32_t absoluteMaxMv = 0;
    } vpp_;
    enum class Damage : std::uint8_t { None, OverVoltage, WrongPin };
    void Ruin(Damage why, std::uint32_t mv, int pin);
    Damage damage_ = Damage::None;
    std::uint32_t damageMv_ = 0;
    int damagePin_ = 0;
    std::uint64_t shortPulses_ = 0;
    std::uint64_t offVoltagePulses_ = 0;
    std::uint32_t watched_ = 0xFFFFFFFF;
    std::vector<std::uint64_t> watchedWidths_;

    int pulsesPerByte_ = 1;
    std::map<std::uint32_t, int> weak_;
    struct Stuck {
        std::uint8_t ones = 0;
        std::uint8_t zeros = 0;
    };
    std::map<std::uint32_t, Stuck> stuck_;

    bool inPulse_ = false;
    std::uint32_t pulseAddress_ = 0;
    std::uint8_t pulseData_ = 0xFF;
    std::uint64_t pulseStartNs_ = 0;
    bool pulseOutsideRange_ = false;
    std::uint64_t pulseCount_ = 0;
    std::uint64_t shortestPulseNs_ = 0;
    std::uint64_t longestPulseNs_ = 0;
    bool overVoltageOn_ = false;
    std::uint64_t overVoltage_ = 0;
};

// Makes the catalog EPROM called name with the faults applied; the fault
// "empty" leaves the socket empty (nullptr, error stays ""). nullptr with
// error set for an unknown name or fault.
std::unique_ptr<SocketChip> MakeEprom(std::string_view name, const std::vector<std::string>& faults,
                                      std::string& error);

// The faults an EPROM takes, as they are typed.
const char* EpromFaults();

// A maker per part of EpromParts(), for the chip table.
template <std::size_t Index>
std::unique_ptr<SocketChip> MakeEpromPart(const std::vector<std::string>& faults,
                                          std::string& error) {
    return MakeEprom(EpromParts()[Index].name, faults, error);
}

}  // namespace voltrix::sim
