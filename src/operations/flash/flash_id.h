#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/context.h"
#include "base/device_descriptor.h"
#include "base/dialogs.h"
#include "base/outcome.h"

namespace voltrix {

class Addressing;
class ByteReader;
class FlashCommands;
class Registers;
class Reporter;
struct FlashPart;

// Identification of a flash part: its maker and device codes from the
// identifier mode, compared with the first two bytes of its array, named
// from the table of known parts.
class FlashId {
  public:
    FlashId(Context& ctx, Clock& clock, Dialogs& dialogs, Reporter& report, Registers& regs,
            Addressing& addr, ByteReader& reader, FlashCommands& commands)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          report_(report),
          regs_(regs),
          addr_(addr),
          reader_(reader),
          commands_(commands) {}

    // Succeeded when the part answered with an identifier the table knows;
    // Failed when it did not answer or is not known; NotAvailable for a
    // part that is not a flash.
    Outcome ReadFlashID();
    void ProbeFlashID();
    // What the Show Flash Code ID# entry runs: ReadFlashID and its report.
    Outcome RunIdentify();

    // After ReadFlashID: logs the maker and device read and the catalog row
    // whose part answers so, or that nothing answered.
    void ReportIdentity();
    // After ReadFlashID: true when the identifier is the selected row's
    // part, or the mismatch is overridden; otherwise logs both and refuses.
    bool IdentityMatches();
    // "maker 01h (AMD), device A4h": the two codes as the log and the
    // command line name them.
    static std::string IdentityText(std::uint8_t maker, std::uint8_t device);

    // What the last ReadFlashID read: the maker and device codes from the
    // identifier mode, the two of them as four hex digits ("01A4"), and the
    // first two bytes of the array as four hex digits.
    std::int16_t FlashMakerCode() const { return flashMakerCode_; }
    std::int16_t FlashDeviceCode() const { return flashDeviceCode_; }
    const std::string& FlashID() const { return flashID_; }
    const std::string& FlashArrayID() const { return flashArrayID_; }
    // The last ReadFlashID read an identifier other than the array's bytes.
    bool Answered() const { return answered_; }
    // The last identifier read left a byte of a part that is not a flash
    // changed (it took a command write as data and could not be given its
    // byte back).
    bool ChipChanged() const { return chipChanged_; }

    // The part whose routine, times and sectors drive the chip: the one the
    // last ReadFlashID named where a row of the selected row's wiring
    // answers so (the identifier check may let another part through), else
    // the selected row's. nullptr for rows that are not flash parts.
    const FlashPart* PartInSocket() const;
    // The catalog size of the part PartInSocket gives.
    std::uint32_t SizeInSocket() const;
    // The sectors of part (of size bytes) that its identifier mode shows
    // protected; none for a part that shows no protection.
    std::vector<std::size_t> ProtectedSectors(const FlashPart& part, std::uint32_t size);

    // The check of IdentityMatches: off lets any part through (with a log
    // line); askOnMismatch puts the question to the operator instead of
    // refusing at once.
    bool idCheck = true;
    bool askOnMismatch = false;

  private:
    // Identifier mode in, the bytes at addresses 0 and 1 read, identifier
    // mode out.
    void ReadIdentifierCodes(std::uint8_t& maker, std::uint8_t& device);
    // Two bytes at addresses 0 and 1 (the address is set from Address*).
    void ReadTwoBytes(std::uint8_t& first, std::uint8_t& second);
    // The 28C256 guard of the AT29C256 wiring: the byte a command write can
    // change, read before the identifier sequence, and after it, when no
    // flash answered, compared, written back and read again.
    void GuardBefore();
    void GuardAfter(bool flashAnswered);
    std::uint8_t ReadGuardedByte();
    // The row whose part answered the last ReadFlashID, if its wiring is
    // the selected row's; DeviceKey::None otherwise.
    DeviceKey RowAnswering() const;

    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Reporter& report_;
    Registers& regs_;
    Addressing& addr_;
    ByteReader& reader_;
    FlashCommands& commands_;
    // The last ReadFlashID saw an identifier that differs from the array.
    bool answered_ = false;
    bool guarded_ = false;
    std::uint8_t guardedBefore_ = 0xFF;
    bool chipChanged_ = false;
    std::int16_t flashMakerCode_ = 0;
    std::int16_t flashDeviceCode_ = 0;
    std::string flashID_;
    std::string flashArrayID_;
};

}  // namespace voltrix
