#include "sim/page_write_chip.h"

#include <algorithm>

#include "base/device_descriptor.h"
#include "sim/fault_text.h"

namespace voltrix::sim {

namespace {

constexpr std::uint32_t kPageMask = PageWriteChip::kSize - PageWriteChip::kPageSize;

// Both parts share the 28C256 pin-out: A14 on pin 1, WE on pin 27. The
// board's register roles put the AT29C256's write enable on register 1
// bit 7 (socket pin 3, the part's pin 1) and its A14 on bit 6 (pin 27), so
// that part is modelled with those two pins swapped.
ParallelPinout PinoutOf(PageWriteChip::Kind kind) {
    if (kind != PageWriteChip::Kind::AT29C256)
        return ParallelPinout(28, {10, 9, 8, 7, 6, 5, 4, 3, 25, 24, 21, 23, 2, 26, 1}, 27);
    return ParallelPinout(28, {10, 9, 8, 7, 6, 5, 4, 3, 25, 24, 21, 23, 2, 26, 27}, 1);
}

// Chip erase of the AT29C256 (tEC, 20 ms).
constexpr std::uint64_t kChipEraseNs = 20'000'000;

}  // namespace

PageWriteChip::PageWriteChip(Kind kind)
    : kind_(kind),
      pins_(PinoutOf(kind)),
      cells_(kSize, 0xFF),
      loadWindowNs_(kind == Kind::CAT28C256 ? kCatalystLoadWindowNs : kLoadWindowNs) {}

std::string PageWriteChip::Name() const {
    switch (kind_) {
        case Kind::X28C256:
            return "X28C256";
        case Kind::AT29C256:
            return "AT29C256";
        case Kind::CAT28C256:
            break;
    }
    return "CAT28C256";
}

void PageWriteChip::SetIdentifier(std::uint8_t maker, std::uint8_t device) {
    maker_ = maker;
    device_ = device;
}

bool PageWriteChip::ApplyFault(std::string_view fault, std::string& error) {
    std::string_view argument;
    const std::string_view name = FaultName(fault, argument);
    std::uint32_t value = 0;
    if (name == "stuck-page" && ParseFaultNumber(argument, value) && value < kSize / kPageSize) {
        stuckPage_ = static_cast<int>(value);
        return true;
    }
    if (name == "slow-write" && argument.empty()) {
        // The datasheet maximum of the part's catalog row.
        const DeviceDescriptor& row =
            Descriptor(kind_ == Kind::X28C256    ? DeviceKey::EepromX28C256
                       : kind_ == Kind::AT29C256 ? DeviceKey::FlashAT29C256
                                                 : DeviceKey::EepromCAT28C256);
        writeTimeNs_ = row.timing.writeCycleMaxNs;
        return true;
    }
    if (name == "protected" && argument.empty()) {
        protected_ = true;
        return true;
    }
    if (name == "wrong-id" && kind_ == Kind::AT29C256 && ParseIdentifier(argument, maker_, device_))
        return true;
    error = "chip " + Name() + " has no fault \"" + std::string(fault) + "\"";
    // The EEPROMs' datasheets give them no product identification mode, so
    // there is no identifier to give wrong.
    if (name == "wrong-id" && kind_ != Kind::AT29C256)
        error += ": it has no product identification to give a wrong one";
    return false;
}

bool PageWriteChip::InternalWrite(std::uint64_t nowNs) const {
    if (LoadClosed(nowNs))
        return nowNs < lastLoadNs_ + loadWindowNs_ + writeTimeNs_;
    return polling_.Busy(nowNs);
}

bool PageWriteChip::PageWrites() const {
    return loadWrites_ && static_cast<int>(pageBase_ / kPageSize) != stuckPage_;
}

std::uint8_t PageWriteChip::PageValue(std::uint32_t offset) const {
    if (loaded_ & (std::uint64_t{1} << offset))
        return page_[offset];
    return kind_ == Kind::AT29C256 ? 0xFF : cells_[pageBase_ + offset];
}

std::uint8_t PageWriteChip::Cell(std::uint32_t address, std::uint64_t nowNs) const {
    if (LoadClosed(nowNs) && PageWrites() && (address & kPageMask) == pageBase_)
        return PageValue(address % kPageSize);
    return cells_[address];
}

BusDrive PageWriteChip::Drive(const SocketLines& lines) const {
    if (!BusCycleDecoder::Reading(lines, pins_))
        return {};
    const std::uint64_t now = lines.nowNs;
    if (InternalWrite(now))
        return {0xFF, loading_ ? polling_.Value(lastByte_) : polling_.Value()};
    const std::uint32_t address = pins_.Address(lines);
    if (idMode_)
        return {0xFF, (address & 1) ? device_ : maker_};
    return {0xFF, Cell(address, now)};
}

// The load window has closed: the page goes into the array and the
// internal write runs from the end of the window.
void PageWriteChip::Settle(std::uint64_t nowNs) {
    if (!LoadClosed(nowNs))
        return;
    if (PageWrites())
        for (std::uint32_t i = 0; i < kPageSize; ++i)
            cells_[pageBase_ + i] = PageValue(i);
    polling_.Start(lastLoadNs_ + loadWindowNs_ + writeTimeNs_, lastByte_);
    ++writeCycles_;
    loading_ = false;
    unlocked_ = false;
}

void PageWriteChip::LinesChanged(const SocketLines& lines) {
    const std::uint64_t now = lines.nowNs;
    Settle(now);
    if (!pins_.Powered(lines)) {
        idMode_ = false;
        sequence_.Reset();
    }
    const BusCycle cycle = cycles_.Update(lines, pins_);
    if (cycle.kind == BusCycle::Kind::Write)
        HandleWrite(cycle.address, cycle.data, now);
    else if (cycle.kind == BusCycle::Kind::ReadStart && InternalWrite(now))
        polling_.Read();
}

void PageWriteChip::HandleWrite(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs) {
    if (InternalWrite(nowNs)) {
        ++writesWhileBusy_;  // the part ignores the bus until its write is done
        return;
    }
    const CommandSequence::Result r = sequence_.Feed(address, data);
    if (r.kind == CommandSequence::Result::Kind::Pending)
        return;
    if (r.kind == CommandSequence::Result::Kind::Command && Command(r.command, nowNs))
        return;
    for (int i = 0; i < r.count; ++i)
        Load(r.writes[static_cast<std::size_t>(i)].address,
             r.writes[static_cast<std::size_t>(i)].data, nowNs);
}

bool PageWriteChip::Command(std::uint16_t command, std::uint64_t nowNs) {
    const bool flash = kind_ == Kind::AT29C256;
    switch (command) {
        case 0xA0:
            protected_ = true;
            unlocked_ = true;
            return true;
        case 0x8020:
            // The disable sequence is itself a write: the timer runs.
            protected_ = false;
            loading_ = true;
            loadWrites_ = false;
            loaded_ = 0;
            lastLoadNs_ = nowNs;
            return true;
        case 0x90:
            if (flash)
                idMode_ = true;
            return flash;
        case 0xF0:
            if (flash)
                idMode_ = false;
            return flash;
        case 0x8010:
            if (!flash)
                return false;
            std::fill(cells_.begin(), cells_.end(), std::uint8_t{0xFF});
            polling_.Start(nowNs + kChipEraseNs, 0xFF);
            return true;
        default:
            return false;
    }
}

void PageWriteChip::Load(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs) {
    const bool writes = !protected_ || unlocked_;
    if (!loading_) {
        loading_ = true;
        loadWrites_ = writes;
        pageBase_ = address & kPageMask;
        loaded_ = 0;
    }
    // The page is the one its first byte chose; later bytes keep only
    // their offset (A6-A14 must not change within a page).
    if (loadWrites_) {
        page_[address % kPageSize] = data;
        loaded_ |= std::uint64_t{1} << (address % kPageSize);
    }
    lastByte_ = data;
    lastLoadNs_ = nowNs;
}

std::vector<TraceLine> PageWriteChip::TraceLines() const {
    return ParallelPinout::TraceLines(pins_.AddressBits());
}

void PageWriteChip::TraceValues(const SocketLines& lines, std::uint32_t* values) const {
    pins_.TraceValues(lines, values);
}

const char* PageWriteFaults(PageWriteChip::Kind kind) {
    return kind == PageWriteChip::Kind::AT29C256
               ? "stuck-page:N, slow-write, protected, wrong-id:MMDD"
               : "stuck-page:N, slow-write, protected";
}

std::unique_ptr<SocketChip> MakePageWriteChip(PageWriteChip::Kind kind,
                                              const std::vector<std::string>& faults,
                                              std::string& error) {
    auto chip = std::make_unique<PageWriteChip>(kind);
    for (const auto& fault : faults)
        if (!chip->ApplyFault(fault, error))
            return nullptr;
    return chip;
}

}  // namespace voltrix::sim
