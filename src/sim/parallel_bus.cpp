#include "sim/parallel_bus.h"

#include <cassert>

#include "sim/socket_wiring.h"

namespace voltrix::sim {

ParallelPinout::ParallelPinout(int partPins, std::initializer_list<int> addressPins, int wePin)
    : partPins_(partPins) {
    assert(addressPins.size() <= kMaxAddressBits);
    for (int pin : addressPins)
        address_[static_cast<std::size_t>(addressBits_++)] = TapOf(pin);
    writeEnable_ = TapOf(wePin);
}

ParallelPinout::Tap ParallelPinout::TapOf(int partPin) const {
    const wiring::LatchBit latch = wiring::LatchOfPin(wiring::SocketPinOf(partPins_, partPin));
    Tap tap;
    if (latch.reg >= 0) {
        tap.reg = static_cast<std::uint8_t>(latch.reg);
        tap.mask = static_cast<std::uint8_t>(1u << latch.bit);
    }
    return tap;
}

std::uint32_t ParallelPinout::Address(const SocketLines& lines) const {
    std::uint32_t address = 0;
    for (int i = 0; i < addressBits_; ++i)
        if (address_[static_cast<std::size_t>(i)].Level(lines))
            address |= 1u << i;
    return address;
}

bool ParallelPinout::Powered(const SocketLines& lines) const {
    return wiring::PartPowered(lines, partPins_);
}

std::vector<TraceLine> ParallelPinout::TraceLines(int addressBits) {
    return {{"A", addressBits}, {"D", 8}, {"CE", 1}, {"OE", 1}, {"WE", 1}, {"VPP", 1}};
}

void ParallelPinout::TraceValues(const SocketLines& lines, std::uint32_t* values) const {
    constexpr std::uint8_t kAnyVpp = wiring::kReg0Vpp24 | wiring::kReg0Vpp1 | wiring::kReg0Vpp3;
    values[0] = Address(lines);
    values[1] = lines.bus;
    values[2] = wiring::ChipEnabled(lines) ? 0u : 1u;
    values[3] = (lines.reg[0] & wiring::kReg0OutputEnable) ? 1u : 0u;
    values[4] = WriteEnableLow(lines) ? 0u : 1u;
    values[5] = (lines.reg[0] & kAnyVpp) ? 1u : 0u;
}

bool BusCycleDecoder::Reading(const SocketLines& lines, const ParallelPinout& pins) {
    return pins.Powered(lines) && wiring::ChipEnabled(lines) && wiring::OutputEnabled(lines) &&
           !pins.WriteEnableLow(lines);
}

BusCycle BusCycleDecoder::Update(const SocketLines& lines, const ParallelPinout& pins) {
    BusCycle cycle;
    if (!pins.Powered(lines)) {
        Reset();
        return cycle;
    }
    const bool selected = wiring::ChipEnabled(lines);
    // A low OE inhibits writing on all of these parts.
    const bool writing = selected && pins.WriteEnableLow(lines) && !wiring::OutputEnabled(lines);
    if (writing && !writing_) {
        address_ = pins.Address(lines);
    } else if (!writing && writing_) {
        cycle.kind = BusCycle::Kind::Write;
        cycle.address = address_;
        cycle.data = lines.bus;
    }
    writing_ = writing;

    const bool reading = Reading(lines, pins);
    if (reading && !reading_ && cycle.kind == BusCycle::Kind::None) {
        cycle.kind = BusCycle::Kind::ReadStart;
        cycle.address = pins.Address(lines);
    }
    reading_ = reading;
    return cycle;
}

bool CommandSequence::Expected(std::uint32_t address, std::uint8_t data) const {
    const std::uint32_t a = address & mask_;
    switch (step_) {
        case 0:
        case 3:
            return a == first_ && data == 0xAA;
        case 1:
        case 4:
            return a == second_ && data == 0x55;
        case 5:
            // Sector erase names its sector in the last cycle; every other
            // command byte goes to the first address.
            return data == 0x30 || a == first_;
        default:
            return a == first_;  // the command byte
    }
}

CommandSequence::Result CommandSequence::Feed(std::uint32_t address, std::uint8_t data) {
    Result result;
    if (!Expected(address, data)) {
        for (int i = 0; i < step_; ++i)
            result.writes[static_cast<std::size_t>(i)] = pending_[static_cast<std::size_t>(i)];
        result.writes[static_cast<std::size_t>(step_)] = {address, data};
        result.count = step_ + 1;
        result.kind = Result::Kind::NotCommand;
        step_ = 0;
        return result;
    }
    if (step_ == 2 && data == 0x80) {
        pending_[static_cast<std::size_t>(step_++)] = {address, data};
        return result;
    }
    if (step_ == 2 || step_ == 5) {
        result.kind = Result::Kind::Command;
        result.command = step_ == 2 ? data : static_cast<std::uint16_t>(0x8000 | data);
        for (int i = 0; i < step_; ++i)
            result.writes[static_cast<std::size_t>(i)] = pending_[static_cast<std::size_t>(i)];
        result.writes[static_cast<std::size_t>(step_)] = {address, data};
        result.count = step_ + 1;
        step_ = 0;
        return result;
    }
    pending_[static_cast<std::size_t>(step_++)] = {address, data};
    return result;
}

}  // namespace voltrix::sim
