#include "sim/flash29f_chip.h"

#include <algorithm>
#include <bit>

#include "sim/fault_text.h"

namespace voltrix::sim {

namespace {

// The 32-pin JEDEC flash pin-out, A0..A18; WE on pin 31. Smaller parts use
// the first address pins only (pins 1 and 30 are NC on a 1-Mbit part).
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
constexpr std::uint32_t kFirstUnlock = 0x5555;
constexpr std::uint32_t kSecondUnlock = 0x2AAA;
constexpr std::uint16_t kChipErase = 0x8010;
constexpr std::uint16_t kSectorErase = 0x8030;
// A program or erase aimed only at protected sectors ends after a short
// busy time without changing anything (AMD: about 2 us and 100 us).
constexpr std::uint64_t kProtectedProgramNs = 2'000;
constexpr std::uint64_t kProtectedEraseNs = 100'000;
// JEDEC continuation code, read before a maker code from a later bank.
constexpr std::uint8_t kContinuation = 0x7F;

}  // namespace

Flash29fChip::Flash29fChip(const Part& part)
    : part_(part),
      timing_(part.typical),
      pins_(PinoutOf(part.size)),
      cells_(part.size, 0xFF),
      maker_(part.maker),
      device_(part.device),
      sequence_(kFirstUnlock & part.decodeMask, kSecondUnlock & part.decodeMask, part.decodeMask),
      protected_(Sectors(), false) {}

std::size_t Flash29fChip::Sectors() const {
    if (part_.sectorKinds == 1)
        return part_.size / part_.sectorSizes[0];
    return part_.sectorKinds;
}

std::uint32_t Flash29fChip::SectorStart(std::size_t sector) const {
    if (part_.sectorKinds == 1)
        return static_cast<std::uint32_t>(sector) * part_.sectorSizes[0];
    std::uint32_t start = 0;
    for (std::size_t i = 0; i < sector && i < part_.sectorKinds; ++i)
        start += part_.sectorSizes[i];
    return start;
}

std::size_t Flash29fChip::SectorOf(std::uint32_t address) const {
    if (part_.sectorKinds == 1)
        return address / part_.sectorSizes[0];
    std::size_t sector = 0;
    while (sector + 1 < part_.sectorKinds && address >= SectorStart(sector + 1))
        ++sector;
    return sector;
}

bool Flash29fChip::SectorProtected(std::size_t sector) const {
    return sector < protected_.size() && protected_[sector];
}

void Flash29fChip::SetIdentifier(std::uint8_t maker, std::uint8_t device) {
    maker_ = maker;
    device_ = device;
}

bool Flash29fChip::ApplyFault(std::string_view fault, std::string& error) {
    std::string_view argument;
    const std::string_view name = FaultName(fault, argument);
    std::uint32_t value = 0;
    if (name == "wrong-id" && ParseIdentifier(argument, maker_, device_))
        return true;
    if (name == "slow" && argument.empty()) {
        SetSlow(true);
        return true;
    }
    // Sector protection is set with a high voltage on A9 in a programmer;
    // the SST parts have none.
    if (name == "protected-sector" && part_.timeLimitFlag && ParseFaultNumber(argument, value) &&
        value < Sectors()) {
        protected_[value] = true;
        return true;
    }
    error = "chip " + Name() + " has no fault \"" + std::string(fault) + "\"";
    return false;
}

std::uint8_t Flash29fChip::AutoselectValue(std::uint32_t address) const {
    // EON puts its codes in the second bank of the identifier space; the
    // first holds continuation codes.
    const bool codeBank = !part_.continuation || (address & 0x100) != 0;
    switch (address & 0xFF) {
        case 0:
            return codeBank ? maker_ : kContinuation;
        case 1:
            return codeBank ? device_ : kContinuation;
        case 2:
            return SectorProtected(SectorOf(address)) ? 0x01 : 0x00;
        default:
            return 0x00;
    }
}

BusDrive Flash29fChip::Drive(const SocketLines& lines) const {
    if (!BusCycleDecoder::Reading(lines, pins_))
        return {};
    if (exceeded_)
        return {0xFF, static_cast<std::uint8_t>(polling_.Value() | kExceededTimeLimit)};
    if (polling_.Busy(lines.nowNs)) {
        // D5 is the time-limit flag on the AMD kind: 0 while all goes well.
        const std::uint8_t clear = part_.timeLimitFlag ? kExceededTimeLimit : 0;
        return {0xFF, static_cast<std::uint8_t>(polling_.Value() & ~clear)};
    }
    const std::uint32_t address = pins_.Address(lines);
    if (autoselect_)
        return {0xFF, AutoselectValue(address)};
    return {0xFF, cells_[address]};
}

void Flash29fChip::LinesChanged(const SocketLines& lines) {
    if (!pins_.Powered(lines))
        return;
    const BusCycle cycle = cycles_.Update(lines, pins_);
    if (cycle.kind == BusCycle::Kind::Write)
        HandleWrite(cycle.address, cycle.data, lines.nowNs);
    else if (cycle.kind == BusCycle::Kind::ReadStart && Busy(lines.nowNs))
        polling_.Read();
}

void Flash29fChip::Program(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs) {
    ++programCommands_;
    if (SectorProtected(SectorOf(address))) {
        polling_.Start(nowNs + kProtectedProgramNs, data);
        return;
    }
    std::uint8_t& cell = cells_[address];
    // Programming only clears bits. A 0 that should become 1 makes the
    // AMD kind run into its time limit; the SST parts end as usual and the
    // read-back shows the bit still 0.
    const bool possible = (cell & data) == data;
    cell &= data;
    ++bytesProgrammed_;
    polling_.Start(nowNs + timing_.programNs, data);
    exceeded_ = !possible && part_.timeLimitFlag;
}

void Flash29fChip::Erase(std::size_t first, std::size_t last, std::uint64_t busyNs,
                         std::uint64_t nowNs) {
    bool any = false;
    for (std::size_t sector = first; sector <= last; ++sector) {
        if (SectorProtected(sector))
            continue;
        const std::uint32_t start = SectorStart(sector);
        const std::uint32_t end = sector + 1 < Sectors() ? SectorStart(sector + 1) : part_.size;
        std::fill(cells_.begin() + start, cells_.begin() + end, std::uint8_t{0xFF});
        any = true;
    }
    ++erases_;
    // D7 reads 0 while erasing and 1 when done, as for a written FFh.
    polling_.Start(nowNs + (any ? busyNs : kProtectedEraseNs), 0xFF);
}

void Flash29fChip::HandleWrite(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs) {
    if (exceeded_) {
        // Only a reset leaves the failed embedded algorithm.
        if (data == 0xF0) {
            exceeded_ = false;
            polling_.Start(0, 0xFF);
        } else {
            ++writesWhileBusy_;
        }
        return;
    }
    if (polling_.Busy(nowNs)) {
        ++writesWhileBusy_;
        return;
    }
    if (programNext_) {
        programNext_ = false;
        Program(address, data, nowNs);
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
            case kChipErase:
                autoselect_ = false;
                Erase(0, Sectors() - 1, timing_.chipEraseNs, nowNs);
                break;
            case kSectorErase: {
                autoselect_ = false;
                const std::size_t sector = SectorOf(r.writes[5].address);
                Erase(sector, sector, timing_.sectorEraseNs, nowNs);
                break;
            }
            default:
                break;
        }
    } else if (r.kind == CommandSequence::Result::Kind::NotCommand) {
        if (data == 0xF0)
            autoselect_ = false;  // the one-cycle reset
        else
            ++strayWrites_;
    }
}

std::vector<TraceLine> Flash29fChip::TraceLines() const {
    return ParallelPinout::TraceLines(pins_.AddressBits());
}

void Flash29fChip::TraceValues(const SocketLines& lines, std::uint32_t* values) const {
    pins_.TraceValues(lines, values);
}

const char* Flash29fFaults(const Flash29fChip::Part& part) {
    return part.timeLimitFlag ? "slow, protected-sector:N, wrong-id:MMDD" : "slow, wrong-id:MMDD";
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
