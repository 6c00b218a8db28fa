#pragma once

#include <cstdint>

#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/outcome.h"

namespace voltrix {

class Addressing;
class DifferenceList;
class CommandScreen;
class ProgrammingReport;
class Registers;
class Reporter;
class SerialBus;

// Read, program and verify of the 24Cxx serial EEPROMs over the two-wire
// bus. Up to 2 KiB (24C01 to 24C16) a byte index j is addressed by the
// block bits of the select byte (A0h + 2 x (j div 256)) and one
// word-address byte; larger parts (24C32 to 24C512) take select byte A0h
// and two word-address bytes, high first. Each part is written in pages of
// its row's write page.
class SerialEeprom {
  public:
    SerialEeprom(Context& ctx, Clock& clock, Dialogs& dialogs, Reporter& report, Registers& regs,
                 Addressing& addr, SerialBus& bus, ProgrammingReport& progress,
                 CommandScreen& screen)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          report_(report),
          regs_(regs),
          addr_(addr),
          bus_(bus),
          progress_(progress),
          screen_(screen) {}

    // The Read command for a serial part: Read24CXX in the read's frame of
    // messages and screen updates.
    Outcome ReadSerialCode();
    // CodeLength bytes (at most the part's size) from address 0 into
    // CodeBuffer. False when the part
    // stopped answering (already reported: a log line and the error alert).
    bool Read24CXX();
    // CodeBuffer onto the part page by page, each followed by
    // acknowledge polling. A part that stops answering ends it through
    // ReportProgrammingFailure and returns Failed; a stop between pages
    // returns Cancelled.
    Outcome Program24CXX();
    // How a read-and-compare over the bus ended.
    enum class Check { Matches, Differs, Silent };
    // Reads the part over the bus and compares it with the CodeBuffer bytes
    // programming writes (CodeLength of them, at most the part's size),
    // noting every byte that differs into differences (cleared first). A
    // part that stops answering is logged and ends it as Silent, with the
    // differences found until then; DataByte then reads as the idle bus.
    Check Verify24CXX(DifferenceList& differences);

    // Reads the part (CodeLength bytes, at most its size) and looks for a
    // byte other than FFh. Differs:
    // failingAddress is its index and DataByte the byte read. Silent: the
    // part stopped answering (logged).
    Check Blank24CXX(std::int32_t& failingAddress);

    // The Erase command for a serial part: FFh into every byte by page
    // writes, then the part read back. Failed when a page was not taken
    // (reported) or a byte does not read FFh (logged, the error alert).
    Outcome Erase24CXX();

    // The serial socket left selected with address registers 1 and 2 at
    // zero, the state the serial routines start from.
    void LeaveSerialIdle();

  private:
    std::int32_t ReadLength() const;
    bool TwoAddressBytes() const;
    std::int32_t PageBytes() const;
    std::int16_t SelectByte(std::int32_t index) const;
    // Start, select for writing and the word address of index; false when
    // the part did not acknowledge.
    bool Address24CXX(std::int32_t index);
    // byte onto the bus and the wait for its acknowledge.
    void Send(std::uint8_t byte);
    void StepProgress16();
    // Sequential read of count bytes from address 0; each byte goes to
    // take(index, byte), which returns false to end the read early. The
    // last byte read gets no acknowledge, then the stop condition.
    template <typename Take>
    bool ReadSequential(std::int32_t first, std::int32_t count, Take take);
    // Reads count bytes from address 0 and compares byte b with
    // expected(b), advancing the progress bar as the read does.
    template <typename Expected>
    Check CompareSequential(std::int32_t first, std::int32_t count, Expected expected,
                            std::int32_t& failingAddress);
    // Pages of the bytes first .. length - 1, byte j being byteAt(j).
    template <typename ByteAt>
    Outcome WritePages(std::int32_t first, std::int32_t length, ByteAt byteAt);
    // Reads the bytes first .. count - 1 and looks for one that is not FFh;
    // a part that stops answering is logged with silentMessage.
    Check ReadsFF(std::int32_t first, std::int32_t count, std::int32_t& failingAddress,
                  const char* silentMessage);
    // A part that stopped answering: the stop condition and a log line.
    void EndSilentTransfer(const char* message);

    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    SerialBus& bus_;
    ProgrammingReport& progress_;
    CommandScreen& screen_;
    // The byte last put on the bus (or, after a comparison, the byte the
    // part should have held): the one a failure report names.
    std::uint8_t programByte_ = 0;
};

}  // namespace voltrix
