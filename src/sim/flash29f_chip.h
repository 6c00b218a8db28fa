#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/parallel_bus.h"
#include "sim/socket_chip.h"
#include "sim/vcd_trace.h"

namespace voltrix::sim {

// A 32-pin 5 V flash of the Am29F0x0 kind (Am29F010/020/040, AMIC A29040,
// EON EN29F040). Commands go to 555h/2AAh (A11 and up are don't-care):
// AAh, 55h, 90h enters autoselect (maker at address 0, device at 1); F0h
// (alone or after AAh, 55h) returns to reading; AAh, 55h, A0h then one
// address/data write programs a byte; AAh, 55h, 80h, AAh, 55h, 10h erases
// the chip. While an embedded program or erase runs, reads show DATA
// polling: D7 the complement of the data, D6 toggling.
class Flash29fChip : public SocketChip, public TraceSource {
  public:
    struct Part {
        const char* name;
        std::uint32_t size;
        std::uint8_t maker;
        std::uint8_t device;
    };
    // The parts this model plays, with their datasheet identifier codes.
    static const Part* FindPart(std::string_view name);
    static std::vector<std::string> PartNames();
    static const Part& PartAt(std::size_t index);

    static constexpr std::uint64_t kProgramNs = 7'000;  // byte program, typical
    static constexpr std::uint64_t kChipEraseNs = 1'000'000'000;

    explicit Flash29fChip(const Part& part);

    std::string Name() const override { return name_; }
    BusDrive Drive(const SocketLines& lines) const override;
    void LinesChanged(const SocketLines& lines) override;
    std::vector<std::uint8_t>& Contents() override { return cells_; }

    std::vector<TraceLine> TraceLines() const override;
    void TraceValues(const SocketLines& lines, std::uint32_t* values) const override;

    // Faults: wrong-id:XXYY  autoselect gives maker XX, device YY.
    bool ApplyFault(std::string_view fault, std::string& error);
    void SetIdentifier(std::uint8_t maker, std::uint8_t device);

    bool InAutoselect() const { return autoselect_; }
    std::uint64_t BytesProgrammed() const { return bytesProgrammed_; }

  private:
    void HandleWrite(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs);

    std::string name_;
    ParallelPinout pins_;
    std::vector<std::uint8_t> cells_;
    std::uint8_t maker_, device_;
    BusCycleDecoder cycles_;
    CommandSequence sequence_{0x555, 0x2AA, 0x7FF};
    bool autoselect_ = false;
    bool programNext_ = false;
    // A 0 bit cannot be programmed back to 1: the embedded algorithm then
    // exceeds its time limit, sets D5 and stays busy until a reset.
    bool exceeded_ = false;
    WritePolling polling_;
    std::uint64_t bytesProgrammed_ = 0;
};

// The part called name ("AM29F010", ...) with the faults applied.
std::unique_ptr<SocketChip> MakeFlash29fChip(std::string_view name,
                                             const std::vector<std::string>& faults,
                                             std::string& error);

// A maker per part (AM29F010, AM29F020, AM29F040, A29010, A29040,
// EN29F040), for the chip table.
template <std::size_t Index>
std::unique_ptr<SocketChip> MakeFlash29fPart(const std::vector<std::string>& faults,
                                             std::string& error) {
    return MakeFlash29fChip(Flash29fChip::PartAt(Index).name, faults, error);
}

}  // namespace voltrix::sim
