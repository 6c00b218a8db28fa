#include "sim/intel28f_chip.h"

#include <algorithm>

#include "sim/fault_text.h"
#include "sim/socket_wiring.h"

namespace voltrix::sim {

namespace {

// Catalyst's identifier codes (maker 31h); the CAT28F020 adds A17 on pin 30.
constexpr Intel28fChip::Part kParts[] = {
    {"CAT28F010", 128 * 1024, 0x31, 0xB4},
    {"CAT28F020", 256 * 1024, 0x31, 0xBD},
};

constexpr int kVppPin = 1;  // socket pin 1 is pin 1 of a 32-pin part

ParallelPinout PinoutOf(std::uint32_t size) {
    if (size == 128 * 1024)
        return ParallelPinout(32, {12, 11, 10, 9, 8, 7, 6, 5, 27, 26, 23, 25, 4, 28, 29, 3, 2}, 31);
    return ParallelPinout(32, {12, 11, 10, 9, 8, 7, 6, 5, 27, 26, 23, 25, 4, 28, 29, 3, 2, 30}, 31);
}

}  // namespace

const Intel28fChip::Part* Intel28fChip::FindPart(std::string_view name) {
    for (const Part& part : kParts)
        if (name == part.name)
            return &part;
    return nullptr;
}

const Intel28fChip::Part& Intel28fChip::PartAt(std::size_t index) {
    return kParts[index];
}

Intel28fChip::Intel28fChip(const Part& part)
    : part_(part),
      pins_(PinoutOf(part.size)),
      cells_(part.size, 0xFF),
      zeroed_(part.size, false),
      maker_(part.maker),
      device_(part.device) {}

bool Intel28fChip::ApplyFault(std::string_view fault, std::string& error) {
    std::string_view argument;
    const std::string_view name = FaultName(fault, argument);
    if (name == "wrong-id" && ParseIdentifier(argument, maker_, device_))
        return true;
    std::uint32_t address = 0, count = 0;
    if (name == "weak") {
        const auto colon = argument.find(':');
        if (colon != std::string_view::npos &&
            ParseFaultNumber(argument.substr(0, colon), address) && address < part_.size &&
            ParseFaultNumber(argument.substr(colon + 1), count) && count >= 1 && count <= 1000) {
            weak_[address] = static_cast<int>(count);
            return true;
        }
        error = "fault " + std::string(fault) +
                ": expected weak:ADDR:N with ADDR inside the chip and N 1..1000";
        return false;
    }
    if (name == "slow-erase") {
        if (ParseFaultNumber(argument, count) && count >= 1 && count <= 2000) {
            erasePulsesNeeded_ = static_cast<int>(count);
            return true;
        }
        error = "fault " + std::string(fault) + ": expected slow-erase:N with N 1..2000";
        return false;
    }
    error = "chip " + Name() + " has no fault \"" + std::string(fault) + "\"";
    return false;
}

bool Intel28fChip::VppHigh(const SocketLines& lines) const {
    return wiring::HasProgrammingVoltage(lines, kVppPin) && lines.vppMv >= kVppMinMv &&
           lines.vppMv <= kVppMaxMv;
}

BusDrive Intel28fChip::Drive(const SocketLines& lines) const {
    if (!BusCycleDecoder::Reading(lines, pins_))
        return {};
    const std::uint32_t address = pins_.Address(lines);
    const bool verifying = mode_ == Mode::ProgramVerify || mode_ == Mode::EraseVerify;
    if (verifying && lines.nowNs < verifyCommandNs_ + kVerifyRecoveryNs) {
        // The verify's margin voltages are still settling: what the outputs
        // show is not the cell.
        ++earlyVerifyReads_;
        const std::uint32_t cell = mode_ == Mode::EraseVerify ? verifyAddress_ : address;
        return {0xFF, static_cast<std::uint8_t>(~cells_[cell])};
    }
    switch (mode_) {
        case Mode::Identifier:
            return {0xFF, (address & 1) ? device_ : maker_};
        case Mode::EraseVerify:
            return {0xFF, cells_[verifyAddress_]};
        case Mode::Programming:
        case Mode::Erasing:
            return {0xFF, 0xFF};  // outputs undefined while a pulse runs
        default:
            return {0xFF, cells_[address]};
    }
}

void Intel28fChip::LinesChanged(const SocketLines& lines) {
    const bool vppOn = wiring::HasProgrammingVoltage(lines, kVppPin);
    const bool over = vppOn && lines.vppMv > kVppAbsoluteMaxMv;
    if (over && !overVoltageNow_)
        ++overVoltage_;
    overVoltageNow_ = over;
    if (!VppHigh(lines) && mode_ != Mode::Array) {
        // VPP low: the command register resets to reading the array.
        EndPulse(lines.nowNs);
        mode_ = Mode::Array;
    }
    const BusCycle cycle = cycles_.Update(lines, pins_);
    if (cycle.kind != BusCycle::Kind::Write)
        return;
    if (!VppHigh(lines)) {
        ++ignoredWrites_;
        return;
    }
    HandleWrite(cycle.address, cycle.data, lines.nowNs);
}

// A pulse ends at the next write (or when VPP drops); the part's stop
// timer has ended it by then if it ran long, so only its length counts.
void Intel28fChip::EndPulse(std::uint64_t nowNs) {
    const std::uint64_t length = nowNs - pulseStartNs_;
    if (mode_ == Mode::Programming) {
        if (length >= kProgramPulseNs) {
            if (auto weak = weak_.find(pulseAddress_);
                weak != weak_.end() && ++credit_[pulseAddress_] < weak->second)
                return;
            cells_[pulseAddress_] &= pulseData_;
            if (cells_[pulseAddress_] == 0x00)
                zeroed_[pulseAddress_] = true;
        } else {
            ++shortPulses_;
        }
    } else if (mode_ == Mode::Erasing) {
        ++erasePulses_;
        if (length >= kErasePulseNs && ++eraseCredit_ >= erasePulsesNeeded_) {
            eraseCredit_ = 0;
            for (std::size_t a = 0; a < cells_.size(); ++a) {
                if (!zeroed_[a])
                    ++overErased_;
                cells_[a] = 0xFF;
            }
            std::fill(zeroed_.begin(), zeroed_.end(), false);
            credit_.clear();
        } else if (length < kErasePulseNs) {
            ++shortPulses_;
        }
    }
}

void Intel28fChip::HandleWrite(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs) {
    if (mode_ == Mode::ProgramSetup) {
        mode_ = Mode::Programming;
        pulseAddress_ = address;
        pulseData_ = data;
        pulseStartNs_ = nowNs;
        return;
    }
    if (mode_ == Mode::EraseSetup) {
        if (data == 0x20) {
            mode_ = Mode::Erasing;
            pulseStartNs_ = nowNs;
        } else {
            mode_ = Mode::Array;
        }
        return;
    }
    if (mode_ == Mode::ResetSetup && data == 0xFF) {
        mode_ = Mode::Array;
        return;
    }
    EndPulse(nowNs);
    switch (data) {
        case 0x00:
            mode_ = Mode::Array;
            break;
        case 0x90:
            mode_ = Mode::Identifier;
            break;
        case 0x40:
        case 0x10:
            mode_ = Mode::ProgramSetup;
            break;
        case 0xC0:
            mode_ = Mode::ProgramVerify;
            verifyCommandNs_ = nowNs;
            break;
        case 0x20:
            mode_ = Mode::EraseSetup;
            break;
        case 0xA0:
            mode_ = Mode::EraseVerify;
            verifyAddress_ = address;
            verifyCommandNs_ = nowNs;
            break;
        case 0xFF:
            mode_ = Mode::ResetSetup;
            break;
        default:
            mode_ = Mode::Array;
            break;
    }
}

std::vector<TraceLine> Intel28fChip::TraceLines() const {
    return ParallelPinout::TraceLines(pins_.AddressBits());
}

void Intel28fChip::TraceValues(const SocketLines& lines, std::uint32_t* values) const {
    pins_.TraceValues(lines, values);
}

const char* Intel28fFaults() {
    return "weak:ADDR:N, slow-erase:N, wrong-id:MMDD";
}

std::unique_ptr<SocketChip> MakeIntel28fChip(std::string_view name,
                                             const std::vector<std::string>& faults,
                                             std::string& error) {
    const Intel28fChip::Part* part = Intel28fChip::FindPart(name);
    if (!part) {
        error = "unknown chip \"" + std::string(name) + "\"";
        return nullptr;
    }
    auto chip = std::make_unique<Intel28fChip>(*part);
    for (const auto& fault : faults)
        if (!chip->ApplyFault(fault, error))
            return nullptr;
    return chip;
}

}  // namespace voltrix::sim
