#include "sim/eprom_chip.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <limits>

#include "devices/device_descriptor.h"
#include "sim/socket_wiring.h"

namespace voltrix::sim {

namespace {

bool ParseNumber(std::string_view text, std::uint32_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    return ec == std::errc() && ptr == end && !text.empty();
}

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

// Programming credit is kept in 1/1024 of a pulse width.
constexpr std::uint64_t kCreditUnits = 1024;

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
    // The pulse width comes from the catalog row's datasheet timing.
    const DeviceDescriptor* row = FindDescriptor("Eprom " + std::string(part.name));
    assert(row && row->timing.pulseNs != 0);
    pulseNs_ = row ? row->timing.pulseNs : 100'000;
    const EpromPinout& p = *part.pinout;
    for (int i = 0; i < addressBits_; ++i) {
        const int pin = p.addressPins[static_cast<std::size_t>(i)];
        assert(pin != 0);
        address_.push_back(TapOf(pin));
    }
    chipEnable_ = TapOf(p.chipEnablePin);
    outputEnable_ = TapOf(p.outputEnablePin);
    vpp_ = TapOf(p.vppPin);
    if (p.programPin != 0)
        program_ = TapOf(p.programPin);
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
    if (!Powered(lines) || chipEnable_.Level(lines) || !vpp_.Voltage(lines))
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
            drives = selected || vpp_.Voltage(lines);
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
    const bool vppOn = vpp_.Voltage(lines);
    const bool over = vppOn && lines.vppMv > VppMaxMv();
    if (over && !overVoltageOn_)
        ++overVoltage_;
    overVoltageOn_ = over;
    if (Programming(lines)) {
        if (!inPulse_) {
            inPulse_ = true;
            pulseAddress_ = Address(lines);
            pulseStartNs_ = lines.nowNs;
            pulseUnderVoltage_ = false;
        }
        if (lines.vppMv < VppMinMv())
            pulseUnderVoltage_ = true;
        pulseData_ = lines.bus;
    } else if (inPulse_) {
        inPulse_ = false;
        FinishPulse(lines.nowNs);
    }
}

// A pulse ends: its time at a valid VPP counts towards the byte, which takes
// the data once it has had the pulse widths it needs.
void EpromChip::FinishPulse(std::uint64_t nowNs) {
    const std::uint64_t width = nowNs - pulseStartNs_;
    shortestPulseNs_ = pulseCount_ == 0 ? width : std::min(shortestPulseNs_, width);
    longestPulseNs_ = std::max(longestPulseNs_, width);
    ++pulseCount_;
    std::uint16_t& count = pulses_[pulseAddress_];
    if (count < std::numeric_limits<std::uint16_t>::max())
        ++count;
    if (pulseUnderVoltage_)
        return;
    std::uint32_t& credit = credit_[pulseAddress_];
    // A pulse counts for at most one: pulses:N and weak:ADDR:N then need
    // N pulses of full width, however long each is.
    const std::uint64_t gained = std::min(width * kCreditUnits / pulseNs_, kCreditUnits);
    credit = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(credit + gained, std::numeric_limits<std::uint32_t>::max()));
    int needed = pulsesPerByte_;
    if (auto it = weak_.find(pulseAddress_); it != weak_.end())
        needed = it->second;
    if (credit >= static_cast<std::uint64_t>(needed) * kCreditUnits)
        cells_[pulseAddress_] &= pulseData_;
}

std::uint8_t EpromChip::Read(std::uint32_t address) const {
    std::uint8_t value = cells_[address];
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
        vppMv_ = mv;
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

std::unique_ptr<SocketChip> MakeEprom(std::string_view name, const std::vector<std::string>& faults,
                                      std::string& error) {
    const EpromPart* part = FindEpromPart(name);
    if (!part) {
        error = "unknown EPROM \"" + std::string(name) + "\"";
        return nullptr;
    }
    auto chip = std::make_unique<EpromChip>(*part);
    for (const auto& fault : faults) {
        if (fault == "empty")
            return nullptr;
        if (!chip->ApplyFault(fault, error))
            return nullptr;
    }
    return chip;
}

}  // namespace voltrix::sim
