#include "sim/flash29f_chip.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "sim/fault_text.h"

namespace voltrix::sim {

namespace {

// Identifier codes from the makers' datasheets (maker 01h AMD, 37h AMIC,
// 1Ch EON).
constexpr Flash29fChip::Part kParts[] = {
    {"AM29F010", 128 * 1024, 0x01, 0x20}, {"AM29F020", 256 * 1024, 0x01, 0xB0},
    {"AM29F040", 512 * 1024, 0x01, 0xA4}, {"A29010", 128 * 1024, 0x37, 0xA4},
    {"A29040", 512 * 1024, 0x37, 0x86},   {"EN29F040", 512 * 1024, 0x1C, 0x04},
};

// The 32-pin JEDEC flash pin-out, A0..A18; WE on pin 31. Smaller parts use
// the first address pins only (pins 1 and 30 are NC on a 29F010).
ParallelPinout PinoutOf(std::uint32_t size) {
    const int bits = std::bit_width(size) - 1;
    if (bits == 17)
        return ParallelPinout(32, {12, 11, 10, 9, 8, 7, 6, 5, 27, 26, 23, 25, 4, 28, 29, 3, 2}, 31);
    if (bits == 18)
        return ParallelPinout(32, {12, 11, 10, 9, 8, 7, 6, 5, 27, 26, 23, 25, 4, 28, 29, 3, 2, 30},
                              31);
    return ParallelPinout(32, {12, 11, 10, 9, 8, 7, 6, 5, 27, 26, 23, 25, 4, 28, 29, 3, 2, 30, 1},
                          31);
}

constexpr std::uint8_t kExceededTimeLimit = 0x20;  // D5

}  // namespace

const Flash29fChip::Part* Flash29fChip::FindPart(std::string_view name) {
    for (const Part& part : kParts)
        if (name == part.name)
            return &part;
    return nullptr;
}

const Flash29fChip::Part& Flash29fChip::PartAt(std::size_t index) {
    return kParts[index];
}

std::vector<std::string> Flash29fChip::PartNames() {
    std::vector<std::string> names;
    for (const Part& part : kParts)
        names.emplace_back(part.name);
    return names;
}

Flash29fChip::Flash29fChip(const Part& part)
    : name_(part.name),
      pins_(PinoutOf(part.size)),
      cells_(part.size, 0xFF),
      maker_(part.maker),
      device_(part.device) {}

void Flash29fChip::SetIdentifier(std::uint8_t maker, std::uint8_t device) {
    maker_ = maker;
    device_ = device;
}

bool Flash29fChip::ApplyFault(std::string_view fault, std::string& error) {
    std::string_view argument;
    if (FaultName(fault, argument) == "wrong-id" && argument.size() == 4) {
        std::uint32_t value = 0;
        const char* end = argument.data() + argument.size();
        auto [ptr, ec] = std::from_chars(argument.data(), end, value, 16);
        if (ec == std::errc() && ptr == end) {
            SetIdentifier(static_cast<std::uint8_t>(value >> 8),
                          static_cast<std::uint8_t>(value & 0xFF));
            return true;
        }
    }
    error = "chip " + name_ + " has no fault \"" + std::string(fault) + "\"";
    return false;
}

BusDrive Flash29fChip::Drive(const SocketLines& lines) const {
    if (!BusCycleDecoder::Reading(lines, pins_))
        return {};
    if (exceeded_)
        return {0xFF, static_cast<std::uint8_t>(polling_.Value() | kExceededTimeLimit)};
    if (polling_.Busy(lines.nowNs))
        return {0xFF, polling_.Value()};
    const std::uint32_t address = pins_.Address(lines);
    if (autoselect_) {
        // Address 0: maker, 1: device, 2: sector protection (none).
        switch (address & 0xFF) {
            case 0:
                return {0xFF, maker_};
            case 1:
                return {0xFF, device_};
            default:
                return {0xFF, 0x00};
        }
    }
    return {0xFF, cells_[address]};
}

void Flash29fChip::LinesChanged(const SocketLines& lines) {
    if (!pins_.Powered(lines))
        return;
    const BusCycle cycle = cycles_.Update(lines, pins_);
    if (cycle.kind == BusCycle::Kind::Write)
        HandleWrite(cycle.address, cycle.data, lines.nowNs);
    else if (cycle.kind == BusCycle::Kind::ReadStart && (exceeded_ || polling_.Busy(lines.nowNs)))
        polling_.Read();
}

void Flash29fChip::HandleWrite(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs) {
    if (exceeded_) {
        // Only a reset leaves the failed embedded algorithm.
        if (data == 0xF0)
            exceeded_ = false;
        return;
    }
    if (polling_.Busy(nowNs))
        return;
    if (programNext_) {
        programNext_ = false;
        std::uint8_t& cell = cells_[address];
        const bool possible = (cell & data) == data;
        cell &= data;
        ++bytesProgrammed_;
        polling_.Start(nowNs + kProgramNs, data);
        exceeded_ = !possible;
        return;
    }
    const CommandSequence::Result r = sequence_.Feed(address, data);
    if (r.kind == CommandSequence::Result::Kind::Command) {
        switch (r.command) {
            case 0x90:
                autoselect_ = true;
                break;
            case 0xF0:
                autoselect_ = false;
                break;
            case 0xA0:
                programNext_ = true;
                break;
            case 0x8010:
                std::fill(cells_.begin(), cells_.end(), std::uint8_t{0xFF});
                polling_.Start(nowNs + kChipEraseNs, 0xFF);
                break;
            default:
                break;
        }
    } else if (r.kind == CommandSequence::Result::Kind::NotCommand && data == 0xF0) {
        autoselect_ = false;  // the one-cycle reset
    }
}

std::vector<TraceLine> Flash29fChip::TraceLines() const {
    return ParallelPinout::TraceLines(pins_.AddressBits());
}

void Flash29fChip::TraceValues(const SocketLines& lines, std::uint32_t* values) const {
    pins_.TraceValues(lines, values);
}

std::unique_ptr<SocketChip> MakeFlash29fChip(std::string_view name,
                                             const std::vector<std::string>& faults,
                                             std::string& error) {
    const Flash29fChip::Part* part = Flash29fChip::FindPart(name);
    if (!part) {
        error = "unknown chip \"" + std::string(name) + "\"";
        return nullptr;
    }
    auto chip = std::make_unique<Flash29fChip>(*part);
    for (const auto& fault : faults)
        if (!chip->ApplyFault(fault, error))
            return nullptr;
    return chip;
}

}  // namespace voltrix::sim
