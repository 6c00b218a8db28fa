#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/parallel_bus.h"
#include "sim/socket_chip.h"
#include "sim/vcd_trace.h"

namespace voltrix::sim {

// A 32 KiB part written in 64-byte pages by bus write cycles: the X28C256
// EEPROM and the AT29C256 flash. A page is loaded byte by byte; when no
// further byte follows within the load window the internal write starts,
// and until it ends every read shows the DATA-polling state and writes are
// ignored. Software data protection: AAh@5555h, 55h@2AAAh, A0h@5555h turns
// it on and lets the loads that follow through; AAh, 55h, 80h, AAh, 55h, 20h
// turns it off. A protected load without that prefix only runs the timer.
class PageWriteChip : public SocketChip, public TraceSource {
  public:
    enum class Kind {
        // 28-pin EEPROM: only the loaded bytes of a page change.
        X28C256,
        // 28-pin flash with product identification (AAh, 55h, 90h; F0h
        // leaves it); a page write erases the unloaded bytes of its sector
        // to FFh.
        AT29C256,
        // Catalyst's 28C256: the X28C256's pages and protection, with a
        // byte-load window of 100 us and a write cycle of 5 ms at most.
        CAT28C256,
    };

    static constexpr std::uint32_t kSize = 32768;
    static constexpr std::uint32_t kPageSize = 64;
    // tBLC: a byte load must follow the previous one within 150 us (X28C256,
    // AT29C256) or 100 us (CAT28C256).
    static constexpr std::uint64_t kLoadWindowNs = 150'000;
    static constexpr std::uint64_t kCatalystLoadWindowNs = 100'000;
    // A typical part finishes its page well inside the datasheet maximum
    // (10 ms); the slow-write fault gives the maximum.
    static constexpr std::uint64_t kWriteTimeNs = 2'500'000;

    explicit PageWriteChip(Kind kind);

    std::string Name() const override;
    BusDrive Drive(const SocketLines& lines) const override;
    void LinesChanged(const SocketLines& lines) override;
    std::vector<std::uint8_t>& Contents() override { return cells_; }

    std::vector<TraceLine> TraceLines() const override;
    void TraceValues(const SocketLines& lines, std::uint32_t* values) const override;

    // Faults in their command-line form:
    //   stuck-page:N     writes to page N (0..511) never take
    //   slow-write       every internal write takes the datasheet maximum
    //   protected        software data protection is on at power-up
    //   wrong-id:XXYY    product identification gives maker XX, device YY
    //                    (AT29C256 only)
    bool ApplyFault(std::string_view fault, std::string& error);

    bool DataProtected() const { return protected_; }
    void SetDataProtected(bool on) { protected_ = on; }
    void SetStuckPage(int page) { stuckPage_ = page; }
    void SetWriteTimeNs(std::uint64_t ns) { writeTimeNs_ = ns; }
    void SetIdentifier(std::uint8_t maker, std::uint8_t device);
    // Internal writes started so far, for tests.
    std::uint64_t WriteCycles() const { return writeCycles_; }
    // Writes that came during an internal write and were ignored.
    std::uint64_t WritesWhileBusy() const { return writesWhileBusy_; }
    // True while an internal write runs at that time.
    bool Writing(std::uint64_t nowNs) const { return InternalWrite(nowNs); }

  private:
    // True once the load window of the page being loaded has closed.
    bool LoadClosed(std::uint64_t nowNs) const {
        return loading_ && nowNs >= lastLoadNs_ + loadWindowNs_;
    }
    bool InternalWrite(std::uint64_t nowNs) const;
    // A cell as a read sees it, with a closed but not yet committed page.
    std::uint8_t Cell(std::uint32_t address, std::uint64_t nowNs) const;
    std::uint8_t PageValue(std::uint32_t offset) const;
    bool PageWrites() const;
    void Settle(std::uint64_t nowNs);
    void HandleWrite(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs);
    // Runs a recognised command; false when this part does not know it.
    bool Command(std::uint16_t command, std::uint64_t nowNs);
    void Load(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs);

    Kind kind_;
    ParallelPinout pins_;
    std::vector<std::uint8_t> cells_;
    BusCycleDecoder cycles_;
    CommandSequence sequence_{0x5555, 0x2AAA, 0x7FFF};
    std::uint8_t maker_ = 0x1F;
    std::uint8_t device_ = 0xDC;
    std::uint64_t writeTimeNs_ = kWriteTimeNs;
    std::uint64_t loadWindowNs_ = kLoadWindowNs;
    int stuckPage_ = -1;
    bool protected_ = false;
    bool unlocked_ = false;  // the enable prefix came: this page may write
    bool idMode_ = false;
    std::uint64_t writeCycles_ = 0;
    std::uint64_t writesWhileBusy_ = 0;

    // The page being loaded.
    bool loading_ = false;
    bool loadWrites_ = false;  // false: a protected load, only the timer runs
    std::uint32_t pageBase_ = 0;
    std::array<std::uint8_t, kPageSize> page_{};
    std::uint64_t loaded_ = 0;  // one bit per byte of the page
    std::uint64_t lastLoadNs_ = 0;
    std::uint8_t lastByte_ = 0xFF;
    WritePolling polling_;
};

// The part of the given kind with the faults applied.
std::unique_ptr<SocketChip> MakePageWriteChip(PageWriteChip::Kind kind,
                                              const std::vector<std::string>& faults,
                                              std::string& error);

// The faults a part of the kind takes, as they are typed: only the AT29C256
// has an identifier to fake.
const char* PageWriteFaults(PageWriteChip::Kind kind);
template <PageWriteChip::Kind K>
const char* PageWritePartFaults() {
    return PageWriteFaults(K);
}

// A maker per kind, for the chip table.
template <PageWriteChip::Kind K>
std::unique_ptr<SocketChip> MakePageWritePart(const std::vector<std::string>& faults,
                                              std::string& error) {
    return MakePageWriteChip(K, faults, error);
}

}  // namespace voltrix::sim
