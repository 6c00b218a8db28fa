#include "sim/eprom_chip.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>

#include "base/device_descriptor.h"
#include "base/number_text.h"
#include "sim/socket_wiring.h"

namespace voltrix::sim {

namespace {

// Splits "a:b:c" into at most four fields.
int SplitFields(std::string_view text, std::string_view (&fields)[4]) {
    int count = 0;
    while (count < 4) {
        const auto colon = text.find(':');
        fields[count++] = text.substr(0, colon);
        if (colon == std::string_view::npos)
            return count;
        text.remove_prefix(colon + 1);
    }
    return count + 1;  // too many fields
}

// Volts as a fault gives them: "21", "12.5", "12.75".
bool ParseMillivolts(std::string_view text, std::uint32_t& mv) {
    const auto dot = text.find('.');
    std::uint32_t whole = 0;
    if (!ParseNumber(text.substr(0, dot), whole) || whole > 30)
        return false;
    std::uint32_t fraction = 0;
    if (dot != std::string_view::npos) {
        std::string_view digits = text.substr(dot + 1);
        if (digits.empty() || digits.size() > 3)
            return false;
        std::uint32_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        for (std::size_t n = digits.size(); n < 3; ++n)
            value *= 10;
        fraction = value;
    }
    mv = whole * 1000 + fraction;
    return true;
}

}  // namespace

EpromChip::EpromChip(const EpromPart& part)
    : part_(part),
      addressBits_(std::bit_width(part.size) - 1),
      cells_(part.size, 0xFF),
      pulses_(part.size, 0),
      credit_(part.size, 0) {
    assert(std::has_single_bit(part.size));
    // Pulse width and voltages come from the catalog row's datasheet figures.
    const DeviceDescriptor& row = Descriptor(part.key);
    assert(row.timing.pulseNs != 0 && row.timing.vpp.maxMv != 0);
    pulseNs_ = row.timing.pulseNs;
    pulseMinNs_ = row.timing.pulseMinNs;
    vpp_ = {row.timing.vpp.minMv, row.timing.vpp.maxMv, row.timing.vpp.absoluteMaxMv};
    const EpromPinout& p = *part.pinout;
    for (int i = 0; i < addressBits_; ++i) {
        const int pin = p.addressPins[static_cast<std::size_t>(i)];
        assert(pin != 0);
        address_.push_back(TapOf(pin));
    }
    chipEnable_ = TapOf(p.chipEnablePin);
    outputEnable_ = TapOf(p.outputEnablePin);
    vppPin_ = TapOf(p.vppPin);
    if (p.programPin != 0)
        program_ = TapOf(p.programPin);
    // The board's supply reaches socket pins 24, 3 and 1; where one of them
    // is a pin of this part other than its VPP pin, 21 V or 25 V there is
    // more than the pin stands.
    for (const int socketPin : {wiring::kOutputEnablePin, 3, 1}) {
        const int partPin = socketPin - (wiring::kSocketPins - p.pins) / 2;
        if (partPin < 1 || partPin > p.pins || partPin == p.vppPin)
            continue;
        SocketLines probe;
        for (std::uint8_t bit : {wiring::kReg0Vpp24, wiring::kReg0Vpp3, wiring::kReg0Vpp1}) {
            probe.reg[0] = bit;
            if (wiring::HasProgrammingVoltage(probe, socketPin)) {
                wrongPinRoutes_ |= bit;
                wrongPinOfRoute_[static_cast<std::size_t>(std::countr_zero(bit))] =
                    static_cast<std::uint8_t>(partPin);
            }
        }
    }
}

EpromChip::Tap EpromChip::TapOf(int partPin) const {
    const int socketPin = wiring::SocketPinOf(part_.pinout->pins, partPin);
    Tap tap;
    const wiring::LatchBit latch = wiring::LatchOfPin(socketPin);
    if (latch.reg >= 0) {
        tap.reg = static_cast<std::uint8_t>(latch.reg);
        tap.mask = static_cast<std::uint8_t>(1u << latch.bit);
    }
    // The board routes the programming voltage to socket pins 24, 3 and 1.
    SocketLines probe;
    for (std::uint8_t bit : {wiring::kReg0Vpp24, wiring::kReg0Vpp3, wiring::kReg0Vpp1}) {
        probe.reg[0] = bit;
        if (wiring::HasProgrammingVoltage(probe, socketPin))
            tap.vppMask = bit;
    }
    return tap;
}

std::uint32_t EpromChip::Address(const SocketLines& lines) const {
    std::uint32_t address = 0;
    for (int i = 0; i < addressBits_; ++i)
        if (address_[static_cast<std::size_t>(i)].Level(lines))
            address |= 1u << i;
    return address;
}

bool EpromChip::Powered(const SocketLines& lines) const {
    return wiring::PartPowered(lines, part_.pinout->pins);
}

// Program mode: powered, chip enabled, the programming voltage on the VPP
// pin and the outputs disabled; parts with a PGM pin also need it low.
bool EpromChip::Programming(const SocketLines& lines) const {
    if (!Powered(lines) || chipEnable_.Level(lines) || !vppPin_.Voltage(lines))
        return false;
    switch (part_.pinout->strobe) {
        case EpromStrobe::ChipEnableOeVpp:
            return true;  // the voltage on OE/VPP disables the outputs itself
        case EpromStrobe::ChipEnable:
            return outputEnable_.Level(lines);
        case EpromStrobe::ProgramPin:
            return outputEnable_.Level(lines) && !program_.Level(lines);
    }
    return false;
}

BusDrive EpromChip::Drive(const SocketLines& lines) const {
    // Level() reads high under the programming voltage, so an OE/VPP pin at
    // VPP keeps the outputs off.
    if (!Powered(lines) || outputEnable_.Level(lines))
        return {};
    const bool selected = !chipEnable_.Level(lines);
    bool drives = false;
    switch (part_.pinout->strobe) {
        case EpromStrobe::ChipEnableOeVpp:
            drives = selected;
            break;
        case EpromStrobe::ChipEnable:
            // Program verify of the 27C256/27C040: CE high, OE low, VPP on.
            drives = selected || vppPin_.Voltage(lines);
            break;
        case EpromStrobe::ProgramPin:
            drives = selected && program_.Level(lines);
            break;
    }
    if (!drives)
        return {};
    return {0xFF, Read(Address(lines))};
}

void EpromChip::LinesChanged(const SocketLines& lines) {
    const bool vppOn = vppPin_.Voltage(lines);
    const bool over = vppOn && lines.vppMv > VppMaxMv();
    if (over && !overVoltageOn_)
        ++overVoltage_;
    overVoltageOn_ = over;
    if (damage_ == Damage::None) {
        const std::uint8_t wrongRoutes = lines.reg[0] & wrongPinRoutes_;
        if (vppOn && lines.vppMv > vpp_.absoluteMaxMv) {
            Ruin(Damage::OverVoltage, lines.vppMv, part_.pinout->vppPin);
        } else if (wrongRoutes != 0 && lines.vppMv > kOtherPinMaxMv) {
            Ruin(Damage::WrongPin, lines.vppMv,
                 wrongPinOfRoute_[static_cast<std::size_t>(std::countr_zero(wrongRoutes))]);
        }
    }
    if (Programming(lines)) {
        if (!inPulse_) {
            inPulse_ = true;
            pulseAddress_ = Address(lines);
            pulseStartNs_ = lines.nowNs;
            pulseOutsideRange_ = false;
        }
        if (lines.vppMv < VppMinMv() || lines.vppMv > VppMaxMv())
            pulseOutsideRange_ = true;
        pulseData_ = lines.bus;
    } else if (inPulse_) {
        inPulse_ = false;
        FinishPulse(lines.nowNs);
    }
}

// A pulse ends: one of at least the datasheet minimum, at a VPP inside the
// programming range, counts towards the byte, which takes the data once it
// has had the pulses it needs. A shorter one leaves no charge in the cell.
void EpromChip::FinishPulse(std::uint64_t nowNs) {
    const std::uint64_t width = nowNs - pulseStartNs_;
    shortestPulseNs_ = pulseCount_ == 0 ? width : std::min(shortestPulseNs_, width);
    longestPulseNs_ = std::max(longestPulseNs_, width);
    ++pulseCount_;
    std::uint16_t& count = pulses_[pulseAddress_];
    if (count < std::numeric_limits<std::uint16_t>::max())
        ++count;
    if (pulseAddress_ == watched_)
        watchedWidths_.push_back(width);
    if (width < pulseMinNs_) {
        ++shortPulses_;
        return;
    }
    if (pulseOutsideRange_)
        ++offVoltagePulses_;
    if (pulseOutsideRange_ || damage_ != Damage::None)
        return;
    std::uint16_t& credit = credit_[pulseAddress_];
    if (credit < std::numeric_limits<std::uint16_t>::max())
        ++credit;
    int needed = pulsesPerByte_;
    if (auto it = weak_.find(pulseAddress_); it != weak_.end())
        needed = it->second;
    if (credit >= needed)
        cells_[pulseAddress_] &= pulseData_;
}

void EpromChip::Ruin(Damage why, std::uint32_t mv, int pin) {
    damage_ = why;
    damageMv_ = mv;
    damagePin_ = pin;
}

std::string EpromChip::DamageText() const {
    const std::string name(part_.name);
    switch (damage_) {
        case Damage::None:
            return {};
        case Damage::OverVoltage:
            return name + " damaged: " + VoltsText(damageMv_) + " on its VPP pin, above its " +
                   VoltsText(vpp_.absoluteMaxMv) + " maximum";
        case Damage::WrongPin:
            return name + " damaged: " + VoltsText(damageMv_) + " on its pin " +
                   std::to_string(damagePin_) + " (" + PinFunction(*part_.pinout, damagePin_) +
                   "), which is not its VPP pin: the device selected is not the chip in the "
                   "socket";
    }
    return {};
}

std::uint8_t EpromChip::Read(std::uint32_t address) const {
    std::uint8_t value = cells_[address];
    if (damage_ != Damage::None)
        value = static_cast<std::uint8_t>(~value);
    if (!stuck_.empty()) {
        if (auto it = stuck_.find(address); it != stuck_.end())
            value = static_cast<std::uint8_t>((value | it->second.ones) & ~it->second.zeros);
    }
    return value;
}

int EpromChip::PulsesAt(std::uint32_t address) const {
    return address < pulses_.size() ? pulses_[address] : 0;
}

void EpromChip::SetStuckBit(std::uint32_t address, int bit, bool level) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    Stuck& s = stuck_[address];
    if (level) {
        s.ones |= mask;
        s.zeros &= static_cast<std::uint8_t>(~mask);
    } else {
        s.zeros |= mask;
        s.ones &= static_cast<std::uint8_t>(~mask);
    }
}

bool EpromChip::ApplyFault(std::string_view fault, std::string& error) {
    std::string_view f[4];
    const int n = SplitFields(fault, f);
    std::uint32_t a = 0, b = 0, c = 1;
    auto bad = [&](const char* why) {
        error = std::string("fault ") + std::string(fault) + ": " + why;
        return false;
    };
    if (f[0] == "pulses") {
        if (n != 2 || !ParseNumber(f[1], a) || a < 1 || a > 1000)
            return bad("expected pulses:N with N 1..1000");
        pulsesPerByte_ = static_cast<int>(a);
        return true;
    }
    if (f[0] == "weak") {
        if (n != 3 || !ParseNumber(f[1], a) || !ParseNumber(f[2], b) || b < 1 || b > 1000)
            return bad("expected weak:ADDR:N with N 1..1000");
        if (a >= part_.size)
            return bad("address outside the chip");
        SetWeakByte(a, static_cast<int>(b));
        return true;
    }
    if (f[0] == "stuck") {
        if (n < 3 || n > 4 || !ParseNumber(f[1], a) || !ParseNumber(f[2], b) || b > 7 ||
            (n == 4 && (!ParseNumber(f[3], c) || c > 1)))
            return bad("expected stuck:ADDR:BIT[:0|1] with BIT 0..7");
        if (a >= part_.size)
            return bad("address outside the chip");
        SetStuckBit(a, static_cast<int>(b), c != 0);
        return true;
    }
    if (f[0] == "vpp") {
        std::uint32_t mv = 0;
        if (n != 2 || !ParseMillivolts(f[1], mv) || mv < 5000 || mv > 26000)
            return bad("expected vpp:VOLTS with VOLTS 5..26");
        vpp_ = {mv - kVppBelowMv, mv + kVppAboveMv, mv + kVppDamageAboveMv};
        return true;
    }
    if (f[0] == "not-erased") {
        a = 0;
        if (n > 2 || (n == 2 && (!ParseNumber(f[1], a) || a > 0xFF)))
            return bad("expected not-erased[:VALUE] with VALUE 0..255");
        cells_.assign(cells_.size(), static_cast<std::uint8_t>(a));
        return true;
    }
    return bad("not a fault of an EPROM");
}

const char* EpromFaults() {
    return "empty, pulses:N, weak:ADDR:N, stuck:ADDR:BIT[:0|1], not-erased[:VALUE], vpp:VOLTS";
}

std::unique_ptr<SocketChip> MakeEprom(std::string_view name, const std::vector<std::string>& faults,
                                      std::string& error) {
    const EpromPart* part = FindEpromPart(name);
    if (!part) {
        error = "unknown EPROM \"" + std::string(name) + "\"";
        return nullptr;
    }
    auto chip = std::make_unique<EpromChip>(*part);
    // Every fault is checked, those after "empty" too.
    bool empty = false;
    for (const auto& fault : faults) {
        if (fault == "empty")
            empty = true;
        else if (!chip->ApplyFault(fault, error))
            return nullptr;
    }
    if (empty)
        return nullptr;
    return chip;
}

}  // namespace voltrix::sim
