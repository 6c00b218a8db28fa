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

// A 32-pin 5 V flash with JEDEC command sequences and embedded program and
// erase: the Am29F0x0 kind (Am29F010B/040B, Am29F002B, AMIC A29040, EON
// EN29F040) and the SST39SF0x0. The part decodes only its own unlock address
// bits (A10-A0 on the AMD kind, A14-A0 on the SST parts):
//   AAh, 55h, 90h  autoselect (maker at 0, device at 1, sector protection at
//                  sector base + 2)
//   F0h            read array (alone or after AAh, 55h)
//   AAh, 55h, A0h  then one address/data write programs a byte
//   AAh, 55h, 80h, AAh, 55h, 10h   chip erase
//   AAh, 55h, 80h, AAh, 55h, 30h at the sector   sector erase
// While an embedded operation runs, reads show DATA# polling (D7 the
// complement of the data, 0 while erasing), D6 toggles on every read, and
// every write is ignored. An AMD-kind part that cannot finish (a 0 to be
// programmed back to 1) sets D5 and stays busy until F0h.
class Flash29fChip : public SocketChip, public TraceSource {
  public:
    struct Timing {
        std::uint64_t programNs;
        std::uint64_t sectorEraseNs;
        std::uint64_t chipEraseNs;
    };
    struct Part {
        const char* name;
        std::uint32_t size;
        std::uint8_t maker;
        std::uint8_t device;
        std::uint32_t decodeMask;  // address bits the unlock cycles compare
        // Sector sizes from address 0 up; one entry repeated when uniform.
        const std::uint32_t* sectorSizes;
        std::size_t sectorKinds;
        Timing typical;
        Timing maximum;
        bool timeLimitFlag;  // D5 (AMD kind); SST parts have none
        bool continuation;   // EON: 7Fh at 0/1, the codes at 100h/101h
    };
    // The parts this model plays, with their datasheet identifier codes.
    static const Part* FindPart(std::string_view name);
    static const Part& PartAt(std::size_t index);

    explicit Flash29fChip(const Part& part);

    std::string Name() const override { return part_.name; }
    BusDrive Drive(const SocketLines& lines) const override;
    void LinesChanged(const SocketLines& lines) override;
    std::vector<std::uint8_t>& Contents() override { return cells_; }

    std::vector<TraceLine> TraceLines() const override;
    void TraceValues(const SocketLines& lines, std::uint32_t* values) const override;

    // Faults in their command-line form:
    //   wrong-id:XXYY        autoselect gives maker XX, device YY
    //   slow                 every embedded operation takes its datasheet maximum
    //   protected-sector:N   sector N is protected (AMD kind: program and
    //                        erase leave it alone; autoselect shows 01h)
    bool ApplyFault(std::string_view fault, std::string& error);
    void SetIdentifier(std::uint8_t maker, std::uint8_t device);
    void SetSlow(bool slow) { timing_ = slow ? part_.maximum : part_.typical; }

    // The sector holding address, and its first byte.
    std::size_t SectorOf(std::uint32_t address) const;
    std::uint32_t SectorStart(std::size_t sector) const;
    std::size_t Sectors() const;

    bool InAutoselect() const { return autoselect_; }
    bool Busy(std::uint64_t nowNs) const { return exceeded_ || polling_.Busy(nowNs); }
    std::uint64_t BytesProgrammed() const { return bytesProgrammed_; }
    // Every byte-program command taken, a protected sector's too.
    std::uint64_t ProgramCommands() const { return programCommands_; }
    std::uint64_t Erases() const { return erases_; }
    // Writes that came while an embedded operation ran (and were ignored),
    // and writes in read mode that were no command (a missed unlock).
    std::uint64_t WritesWhileBusy() const { return writesWhileBusy_; }
    std::uint64_t StrayWrites() const { return strayWrites_; }

  private:
    void HandleWrite(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs);
    void Program(std::uint32_t address, std::uint8_t data, std::uint64_t nowNs);
    void Erase(std::size_t first, std::size_t last, std::uint64_t busyNs, std::uint64_t nowNs);
    bool SectorProtected(std::size_t sector) const;
    std::uint8_t AutoselectValue(std::uint32_t address) const;

    Part part_;
    Timing timing_;
    ParallelPinout pins_;
    std::vector<std::uint8_t> cells_;
    std::uint8_t maker_, device_;
    BusCycleDecoder cycles_;
    CommandSequence sequence_;
    std::vector<bool> protected_;
    bool autoselect_ = false;
    bool programNext_ = false;
    bool exceeded_ = false;
    WritePolling polling_;
    std::uint64_t bytesProgrammed_ = 0;
    std::uint64_t programCommands_ = 0;
    std::uint64_t erases_ = 0;
    std::uint64_t writesWhileBusy_ = 0;
    std::uint64_t strayWrites_ = 0;
};

// The part called name ("AM29F010", ...) with the faults applied.
std::unique_ptr<SocketChip> MakeFlash29fChip(std::string_view name,
                                             const std::vector<std::string>& faults,
                                             std::string& error);

// The faults the part takes, as they are typed: the SST parts have no
// sector protection.
const char* Flash29fFaults(const Flash29fChip::Part& part);
template <std::size_t Index>
const char* Flash29fPartFaults() {
    return Flash29fFaults(Flash29fChip::PartAt(Index));
}

// A maker per part, for the chip table.
template <std::size_t Index>
std::unique_ptr<SocketChip> MakeFlash29fPart(const std::vector<std::string>& faults,
                                             std::string& error) {
    return MakeFlash29fChip(Flash29fChip::PartAt(Index).name, faults, error);
}

}  // namespace voltrix::sim
