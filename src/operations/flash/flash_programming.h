#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/address_range.h"
#include "base/byte_lane.h"
#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"
#include "operations/command_choices.h"

namespace voltrix {

class Addressing;
class ByteReader;
class CommandScreen;
class FlashCommands;
class FastFlash;
class FastPages;
class FlashId;
class ProgrammingOptions;
class ProgrammingReport;
class Registers;
class Reporter;
struct FlashPart;

// Erase and programming of the electrically erasable parallel parts: the
// 64-byte page algorithm of the AT29C256 and the 28C256, the byte loop of
// the 29F-type flash, and the Erase Flsh command.
//
// A page's internal write is awaited by DATA polling (D7 reads complemented
// and D6 toggles until the write is done), bounded by the part's datasheet
// maximum plus a margin, so a slow part programs each page on its first load
// at every speed. The speed slider's pause comes before a page's retry.
class FlashProgramming {
  public:
    FlashProgramming(Context& ctx, Clock& clock, Dialogs& dialogs, Reporter& report,
                     Registers& regs, Addressing& addr, ByteReader& reader, FlashCommands& commands,
                     FlashId& flashId, ProgrammingOptions& options, ProgrammingReport& progress,
                     CommandScreen& screen)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          report_(report),
          regs_(regs),
          addr_(addr),
          reader_(reader),
          commands_(commands),
          flashId_(flashId),
          options_(options),
          progress_(progress),
          screen_(screen) {}

    // The programming routines return Failed when a byte or page did not
    // take (reported), Refused when the part's identifier turned them away
    // (logged), Cancelled when a stop ended the walk, else Succeeded.
    Outcome P29C256();
    Outcome P28C256();
    // FFh into every byte by the page algorithm, then the chip read back;
    // the image is rebuilt in the lane given afterwards.
    Outcome Erase28C256(ByteLane lane);
    Outcome ProgramFlash();
    // The start of the 29F byte loop, shared with its fast sequence: the
    // identifier checked, the start logged, the bytes to walk and the
    // board ready. False when nothing is to be written, with the outcome.
    struct FlashRun {
        std::int16_t maker = 0;
        std::int32_t length = 0;  // the bytes to walk
        std::int32_t limit = 0;   // never past this address
        // The walk's addresses, first .. end - 1: whole 256-byte pages of
        // the length, or a range's own bytes.
        std::int32_t first = 0;
        std::int32_t end = 0;
        std::uint64_t programMaxNs = 0;
        bool timeLimitFlag = false;
    };
    bool BeginProgramFlash(FlashRun& run, Outcome& outcome);
    void PollFlashByte();
    void WriteFlashByte();
    Outcome EraseFlash29F();
    Outcome EraseFlash29C();
    // The 12 V flash of the Intel 28F010 kind: quick-pulse programming with
    // program verify, and quick erase after programming every byte to 00h.
    Outcome P28F010();
    Outcome EraseFlash28F();

    // Refuses an erase of a sector the part does not erase alone, saying why.
    Outcome RefuseSector(const std::string& why, Refusal kind = Refusal::NoSuchSector);

    // The sector Erase Flsh erases; -1 for the whole chip.
    int eraseSector = -1;
    // Instead, when not 0: the sectors that hold the addresses below it,
    // one after the other (a part without sectors is erased whole).
    std::uint32_t eraseSectorsBelow = 0;
    // What the last erase of a flash part covered.
    ErasedSpan lastErased;
    // The page algorithm's loads, polling and read-back in fast sequences
    // while set; nullptr for the exact ones.
    FastPages* fastPages = nullptr;
    // The same for the 28F010 kind's byte program.
    FastFlash* fast28F = nullptr;

  private:
    struct PageDevice;
    // The pages that hold bytes, each loaded with its bytes among them.
    Outcome ProgramPages(const PageDevice& device, const AddressRange& bytes);
    Outcome Program28C256(const AddressRange& bytes);
    void SetPageAddress(const PageDevice& device);
    // Page p as a write cycle per byte of it within bytes, from ProgramImage.
    void LoadPage(const PageDevice& device, std::int32_t page, const AddressRange& bytes);
    // Reads those bytes of page p back; false at the first byte that differs
    // from the image, with programByte_ holding the image byte.
    bool PageVerifies(std::int32_t page, const AddressRange& bytes);
    // Waits for the internal write of page p to end by DATA polling at its
    // last byte; true when it ended within the datasheet maximum and margin.
    bool WaitWriteCycle(std::int32_t page);
    int SpeedGap() const;

    // How an embedded program or erase ended.
    enum class EmbeddedEnd { Done, TimeLimit, TimedOut };
    bool ProgramOneByte(std::int16_t maker);
    // Reads at the address on the board until D6 stops toggling, D5 (where
    // the part has it) reports a failed operation, or the datasheet maximum
    // and half as much again have passed; pauseMs between reads. A part
    // that did not end is reset to reading.
    EmbeddedEnd WaitEmbedded(std::uint64_t maximumNs, int pauseMs, bool timeLimitFlag);
    std::uint8_t ReadStatus();
    // One byte of the 28F010 kind at CurrentAddress, up to 25 pulses; false
    // when it never verified (programByte_ and DataByte hold the bytes).
    bool ProgramByte28F(std::uint8_t data);
    // The register values of CurrentAddress on the 32-pin wiring, placed
    // in the shadows; returns register 3's idle value.
    int SetShadows28F();
    void Write28F(std::uint8_t data);
    // What an erase covers: start .. end - 1 of a part of size bytes, from
    // sector firstSector on, and the sectors the part keeps protected.
    struct EraseRange {
        const FlashPart* part = nullptr;  // nullptr: no sectors
        std::uint32_t size = 0;
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        std::size_t firstSector = 0;
        std::vector<std::size_t> locked;
    };
    // Logs how the erase ended, with the erased range read back, and
    // returns its outcome.
    Outcome EndErase(EmbeddedEnd end, const EraseRange& range);
    // Whether the range is erased after the wait ended so (the failure
    // logged), and the outcome of an erase that is or is not.
    bool ErasedAfter(EmbeddedEnd end, const EraseRange& range);
    Outcome EraseOutcome(bool erased, const char* doneMessage = "Flash Erased Successfully");
    static std::size_t SectorHolding(const FlashPart& part, std::uint32_t size,
                                     std::uint32_t address);
    void StatusAt(std::uint32_t address);
    bool RangeReadsErased(const EraseRange& range);

    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
    FlashCommands& commands_;
    FlashId& flashId_;
    ProgrammingOptions& options_;
    ProgrammingReport& progress_;
    CommandScreen& screen_;
    // The image byte being written, or the one that did not take.
    std::uint8_t programByte_ = 0;
    // PollPending: 1 while PollFlashByte has not read back programByte_.
    std::int16_t pollPending_ = 0;
    EmbeddedEnd lastEnd_ = EmbeddedEnd::Done;
    // The last WaitEmbedded saw the chip at work: D6 toggled, or its first
    // read was status that later settled.
    bool sawBusy_ = false;
    // Its first status read began so late that the operation could have
    // ended unseen before it.
    bool statusMayBeMissed_ = false;
    static constexpr std::uint64_t kStatusSeenWithinNs = 1'000'000;
    std::uint64_t programMaxNs_ = 0;
    bool timeLimitFlag_ = false;
};

}  // namespace voltrix
