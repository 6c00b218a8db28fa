#include "sim/serial_eeprom_chip.h"

#include <bit>
#include <string>

#include "base/device_descriptor.h"
#include "sim/fault_text.h"
#include "sim/socket_wiring.h"

namespace voltrix::sim {

namespace {

// Page sizes of the datasheets: the AT24C01A/02's 8 bytes (CAT24C02 and
// M24C02 have 16), the AT24C04-16's 16, the 24LC32A's and AT24C64D's 32 (an
// old 24C32 without suffix had 8 and a 64-byte cache), the 24LC128's and
// AT24C256C's 64, the AT24C512's and CAT24C512's 128.
constexpr SerialEepromChip::Part kParts[] = {
    {"24C08", DeviceKey::Eeprom24C08, 1024, 16, 1},
    {"24C16", DeviceKey::Eeprom24C16, 2048, 16, 1},
    {"24C32", DeviceKey::Eeprom24C32, 4096, 32, 2},
    {"24C256", DeviceKey::Eeprom24C256, 32768, 64, 2},
    {"24C01", DeviceKey::Eeprom24C01, 128, 8, 1},
    {"24C02", DeviceKey::Eeprom24C02, 256, 8, 1},
    {"24C04", DeviceKey::Eeprom24C04, 512, 16, 1},
    {"24C64", DeviceKey::Eeprom24C64, 8192, 32, 2},
    {"24C128", DeviceKey::Eeprom24C128, 16384, 64, 2},
    {"24C512", DeviceKey::Eeprom24C512, 65536, 128, 2},
};

constexpr const char* kBusTimeNames[] = {"SCL low",      "SCL high",   "data set-up",
                                         "start set-up", "start hold", "stop set-up",
                                         "bus free time"};

// The slow part takes the datasheet maximum of its catalog row (the older
// parts' 10 ms).
std::uint64_t SlowWriteCycleNs(DeviceKey key) {
    const std::uint64_t ns = Descriptor(key).timing.writeCycleMaxNs;
    return ns ? ns : 10'000'000;
}
constexpr std::uint8_t kSda = 0x80;

}  // namespace

const SerialEepromChip::Part* SerialEepromChip::FindPart(std::string_view name) {
    for (const Part& part : kParts)
        if (name == part.name)
            return &part;
    return nullptr;
}

const SerialEepromChip::Part& SerialEepromChip::PartAt(std::size_t index) {
    return kParts[index];
}

std::vector<std::string> SerialEepromChip::PartNames() {
    std::vector<std::string> names;
    for (const Part& part : kParts)
        names.emplace_back(part.name);
    return names;
}

SerialEepromChip::SerialEepromChip(const Part& part)
    : part_(part),
      cells_(part.size, 0xFF),
      page_(part.pageSize, 0xFF),
      pageLoaded_(part.pageSize, false) {}

bool SerialEepromChip::ApplyFault(std::string_view fault, std::string& error) {
    std::string_view argument;
    const std::string_view name = FaultName(fault, argument);
    std::uint32_t value = 0;
    if (name == "silent" && argument.empty()) {
        silent_ = true;
        return true;
    }
    if (name == "stop-ack" && ParseFaultNumber(argument, value)) {
        acksLeft_ = value;
        return true;
    }
    if (name == "write-protect" && argument.empty()) {
        writeProtect_ = true;
        return true;
    }
    if (name == "slow-write" && argument.empty()) {
        writeCycleNs_ = SlowWriteCycleNs(part_.key);
        return true;
    }
    error = "chip " + Name() + " has no fault \"" + std::string(fault) + "\"";
    return false;
}

BusDrive SerialEepromChip::Drive(const SocketLines&) const {
    const bool low =
        phase_ == Phase::Acknowledge || (phase_ == Phase::Transmit && !(shift_ & 0x80));
    if (!low)
        return {};
    return {kSda, 0x00};
}

bool SerialEepromChip::Acknowledges() const {
    return !silent_ && acksLeft_ != 0;
}

const char* SerialEepromChip::BusTimeName(BusTime time) {
    return kBusTimeNames[static_cast<int>(time)];
}

std::uint64_t SerialEepromChip::Stats::ShortTimes() const {
    std::uint64_t sum = 0;
    for (std::uint64_t n : shortTimes)
        sum += n;
    return sum;
}

void SerialEepromChip::Check(BusTime time, std::uint64_t sinceNs, std::uint64_t nowNs) {
    if (sinceNs != kNever && nowNs - sinceNs < kMinimumNs[static_cast<int>(time)])
        ++stats_.shortTimes[static_cast<int>(time)];
}

// Between transfers the part only looks for a start condition, so the
// clock times count only inside one.
void SerialEepromChip::CheckTimes(bool scl, bool sda, std::uint64_t now) {
    if (sda != prevSda_ && scl && prevScl_) {
        if (!sda) {
            Check(BusTime::StartSetup, sclRiseNs_, now);
            Check(BusTime::BusFree, stopNs_, now);
            startNs_ = now;
            transfer_ = true;
        } else {
            if (transfer_)
                Check(BusTime::StopSetup, sclRiseNs_, now);
            stopNs_ = now;
            transfer_ = false;
        }
    }
    if (scl && !prevScl_) {
        if (transfer_) {
            Check(BusTime::Low, sclFallNs_, now);
            // SDA moving with the same write as SCL has no set-up at all.
            Check(BusTime::DataSetup, sda != prevSda_ ? now : sdaChangeNs_, now);
        }
        sclRiseNs_ = now;
    } else if (!scl && prevScl_) {
        if (transfer_) {
            Check(BusTime::High, sclRiseNs_, now);
            if (startNs_ != kNever && startNs_ > sclRiseNs_)
                Check(BusTime::StartHold, startNs_, now);
        }
        sclFallNs_ = now;
    }
    if (sda != prevSda_)
        sdaChangeNs_ = now;
}

std::string SerialEepromChip::TimingWarning() const {
    const std::uint64_t total = stats_.ShortTimes();
    if (total == 0)
        return {};
    std::string text = Name() + " saw " + std::to_string(total) +
                       (total == 1 ? " two-wire bus time" : " two-wire bus times") +
                       " below the 100 kHz minimum (";
    const char* separator = "";
    for (int i = 0; i < static_cast<int>(BusTime::Count); ++i) {
        if (stats_.shortTimes[i] == 0)
            continue;
        text += separator;
        text += kBusTimeNames[i];
        text += " " + std::to_string(stats_.shortTimes[i]);
        separator = ", ";
    }
    return text + "); a real chip may misread the transfer";
}

void SerialEepromChip::LinesChanged(const SocketLines& lines) {
    const bool scl = wiring::SclLevel(lines);
    const bool sda = wiring::SdaLevel(lines);
    const std::uint64_t now = lines.nowNs;
    CheckTimes(scl, sda, now);
    if (scl && prevScl_ && sda != prevSda_) {
        if (!sda) {
            // Start (or repeated start): a write not yet stopped is dropped.
            ++stats_.starts;
            pageHasData_ = false;
            const bool busy = now < busyUntilNs_;
            phase_ = busy ? Phase::Idle : Phase::Receive;
            expect_ = Expect::Select;
            bits_ = 0;
            shift_ = 0;
        } else {
            ++stats_.stops;
            if (pageHasData_ && expect_ == Expect::Data)
                StartWrite(now);
            pageHasData_ = false;
            phase_ = Phase::Idle;
        }
    } else if (scl && !prevScl_) {
        if (phase_ == Phase::Receive) {
            shift_ = static_cast<std::uint8_t>((shift_ << 1) | (sda ? 1 : 0));
            ++bits_;
        } else if (phase_ == Phase::MasterAck) {
            masterAcked_ = !sda;
        }
    } else if (!scl && prevScl_) {
        switch (phase_) {
            case Phase::Receive:
                if (bits_ == 8)
                    ByteReceived(now);
                break;
            case Phase::Acknowledge:
                if (expect_ == Expect::Read) {
                    LoadOutput();
                } else {
                    phase_ = Phase::Receive;
                    bits_ = 0;
                    shift_ = 0;
                }
                break;
            case Phase::Transmit:
                shift_ = static_cast<std::uint8_t>(shift_ << 1);
                if (++bits_ == 8) {
                    ++stats_.bytesSent;
                    phase_ = Phase::MasterAck;
                }
                break;
            case Phase::MasterAck:
                if (masterAcked_) {
                    ++stats_.bytesAcked;
                    LoadOutput();
                } else {
                    ++stats_.bytesNotAcked;
                    phase_ = Phase::Idle;
                }
                break;
            case Phase::Idle:
                break;
        }
    }
    prevScl_ = scl;
    // What the part now drives settles on SDA at this same moment: the
    // line as the board leaves it, pulled low where the part pulls it.
    const bool boardSda = (lines.reg[3] & wiring::kReg3Reg4Outputs) || (lines.reg[4] & kSda);
    const bool settled = boardSda && !(Drive(lines).mask & kSda);
    if (settled != sda)
        sdaChangeNs_ = now;
    prevSda_ = settled;
}

// The select byte: 1010, three device bits, R/W. Block bits address the
// array on the one-byte parts; the remaining device bits are the E pins,
// tied low in the socket.
bool SerialEepromChip::TakeSelect(std::uint8_t select) {
    if ((select & 0xF0) != 0xA0)
        return false;
    const unsigned device = (select >> 1) & 7u;
    unsigned block = 0;
    if (part_.addressBytes == 1) {
        // 24C01/02: none; 24C04: a8; 24C08: a9 a8; 24C16: a10..a8.
        const int blockBits = part_.size > 256 ? std::bit_width(part_.size / 256) - 1 : 0;
        block = device & ((1u << blockBits) - 1);
        if ((device >> blockBits) != 0)
            return false;
    } else if (device != 0) {
        return false;
    }
    if (select & 1) {
        expect_ = Expect::Read;
    } else if (part_.addressBytes == 1) {
        pointer_ = block << 8;
        expect_ = Expect::AddressLow;
    } else {
        expect_ = Expect::AddressHigh;
    }
    return true;
}

void SerialEepromChip::ByteReceived(std::uint64_t) {
    const std::uint8_t b = shift_;
    bool accepted = Acknowledges();
    switch (expect_) {
        case Expect::Select:
            stats_.selectBytes.push_back(b);
            accepted = accepted && TakeSelect(b);
            break;
        case Expect::AddressHigh:
            pointer_ = (static_cast<std::uint32_t>(b) << 8) & (part_.size - 1);
            expect_ = Expect::AddressLow;
            break;
        case Expect::AddressLow:
            pointer_ = ((pointer_ & ~0xFFu) | b) & (part_.size - 1);
            pageBase_ = pointer_ & ~(part_.pageSize - 1);
            pageLoaded_.assign(part_.pageSize, false);
            writeFirst_ = pointer_;
            writeBytes_ = 0;
            expect_ = Expect::Data;
            break;
        case Expect::Data:
            if (!accepted)
                break;
            page_[pointer_ - pageBase_] = b;
            pageLoaded_[pointer_ - pageBase_] = true;
            pageHasData_ = true;
            ++writeBytes_;
            // Writes wrap inside the page.
            pointer_ = pageBase_ | ((pointer_ + 1) & (part_.pageSize - 1));
            break;
        case Expect::Read:
            break;
    }
    if (!accepted) {
        phase_ = Phase::Idle;
        return;
    }
    if (acksLeft_ > 0)
        --acksLeft_;
    phase_ = Phase::Acknowledge;
}

void SerialEepromChip::LoadOutput() {
    shift_ = cells_[pointer_];
    pointer_ = (pointer_ + 1) & (part_.size - 1);
    bits_ = 0;
    phase_ = Phase::Transmit;
}

void SerialEepromChip::StartWrite(std::uint64_t nowNs) {
    // With WP high the part acknowledges the bytes but writes nothing.
    if (writeProtect_)
        return;
    for (std::uint32_t i = 0; i < part_.pageSize; ++i)
        if (pageLoaded_[i])
            cells_[pageBase_ + i] = page_[i];
    busyUntilNs_ = nowNs + writeCycleNs_;
    ++stats_.writeCycles;
    stats_.pageWrites.emplace_back(writeFirst_, writeBytes_);
    if (writeFirst_ - pageBase_ + writeBytes_ > part_.pageSize)
        ++stats_.wrappedPages;
}

std::vector<TraceLine> SerialEepromChip::TraceLines() const {
    return {{"SCL", 1}, {"SDA", 1}};
}

void SerialEepromChip::TraceValues(const SocketLines& lines, std::uint32_t* values) const {
    values[0] = wiring::SclLevel(lines) ? 1u : 0u;
    values[1] = wiring::SdaLevel(lines) ? 1u : 0u;
}

const char* SerialEepromFaults() {
    return "silent, stop-ack:N, write-protect, slow-write";
}

std::unique_ptr<SocketChip> MakeSerialEepromChip(std::string_view name,
                                                 const std::vector<std::string>& faults,
                                                 std::string& error) {
    const SerialEepromChip::Part* part = SerialEepromChip::FindPart(name);
    if (!part) {
        error = "unknown chip \"" + std::string(name) + "\"";
        return nullptr;
    }
    auto chip = std::make_unique<SerialEepromChip>(*part);
    for (const auto& fault : faults)
        if (!chip->ApplyFault(fault, error))
            return nullptr;
    return chip;
}

}  // namespace voltrix::sim
