#include "operations/flash/flash_id.h"

#include <array>
#include <string_view>

#include "app/main_form.h"
#include "app/platform.h"
#include "app/reporting.h"
#include "app/state.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/registers.h"
#include "operations/board_ready.h"
#include "operations/flash/flash_commands.h"

namespace voltrix {

namespace {

constexpr std::int16_t kEnterIdentifierMode = 0x90;
constexpr std::int16_t kLeaveIdentifierMode = 0xF0;

struct KnownFlash {
    std::string_view id;
    std::string_view name;
};

constexpr std::array<KnownFlash, 12> kKnownFlash{{
    {"1C04", "EON EN29F040 Flash Memory"},
    {"0120", "AMD am29F010 Flash Memory"},
    {"01A4", "AMD am29F040 Flash Memory"},
    {"3786", "AMIC A29040 Flash Memory"},
    {"37A4", "AMIC A29010 Flash Memory"},
    {"1F5B", "ATMEL 29C040 Flash Memory"},
    {"1FA4", "ATMEL 29C040A Flash Memory"},
    {"1FDA", "ATMEL 29C020 Flash Memory"},
    {"1F25", "ATMEL 29C1024 Flash Memory"},
    {"1FD5", "ATMEL 29C010 Flash Memory"},
    {"1F5D", "ATMEL 29C512 Flash Memory"},
    {"1FDC", "ATMEL 29C256 Flash Memory"},
}};

// Two upper-case hex digits per byte, leading zero kept ("0120").
std::string TwoByteId(unsigned first, unsigned second) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(first >> 4) & 0xF], kDigits[first & 0xF], kDigits[(second >> 4) & 0xF],
            kDigits[second & 0xF]};
}

}  // namespace

void FlashId::ReadTwoBytes(std::uint8_t& first, std::uint8_t& second) {
    State& s = ctx_.s;
    addr_.SETADR_FLASH();
    reader_.GetNibbles();
    first = s.DataByte;
    addr_.IncADR();
    addr_.SETADR_FLASH();
    reader_.GetNibbles();
    second = s.DataByte;
}

void FlashId::ReadIdentifierCodes(std::uint8_t& maker, std::uint8_t& device) {
    State& s = ctx_.s;
    s.FlashCommand = kEnterIdentifierMode;
    commands_.SendFlashCommand();
    addr_.CEOEON();
    regs_.REG4OFF();
    ReadTwoBytes(maker, device);
    addr_.OEOFF();
    s.FlashCommand = kLeaveIdentifierMode;
    commands_.SendFlashCommand();
    ctx_.platform.Sleep(20);
}

Outcome FlashId::ReadFlashID() {
    State& s = ctx_.s;
    if (Descriptor(s.Device).familyKind != DeviceFamilyKind::Flash)
        return Outcome::NotAvailable;
    regs_.Reset();
    regs_.ProgramLedOn();
    addr_.OEOFF();
    std::uint8_t maker = 0, device = 0;
    ReadIdentifierCodes(maker, device);
    s.FlashMakerCode = maker;
    s.FlashDeviceCode = device;
    ctx_.platform.Sleep(20);

    s.AddressLow = 0;
    s.AddressMid = 0;
    s.AddressHigh = 0;
    // The AT29C256 command sequence leaves register 4 on the data lines;
    // release them, or the read sees the command byte against the chip.
    regs_.REG4OFF();
    addr_.CEOEON();
    std::uint8_t first = 0, second = 0;
    ReadTwoBytes(first, second);
    addr_.CEOEOFF();

    s.FlashArrayID = TwoByteId(first, second);
    s.FlashID = TwoByteId(static_cast<unsigned>(s.FlashMakerCode),
                          static_cast<unsigned>(s.FlashDeviceCode));
    // A part that ignored the identifier command shows its array twice.
    const bool answered = s.FlashID != s.FlashArrayID;
    if (!answered)
        report_.LogMessage("*** Not a Flash Unit, Address 00&01 = FlashCode ***");
    bool known = false;
    for (const KnownFlash& row : kKnownFlash) {
        if (row.id != s.FlashID)
            continue;
        known = true;
        report_.LogMessage("Device ID# " + s.FlashID + " - " + std::string(row.name));
    }
    if (!known)
        report_.LogMessage("Device ID# " + s.FlashID + " - " + " Not Valid!!!");
    regs_.ProgramLedOff();
    return answered && known ? Outcome::Succeeded : Outcome::Failed;
}

// Run when an AT29C256 is selected; the codes are not kept.
void FlashId::ProbeFlashID() {
    std::uint8_t maker = 0, device = 0;
    ReadIdentifierCodes(maker, device);
}

void FlashId::menuFlashShowCodeID_Click() {
    ctx_.s.CommandOutcome = RunIdentify();
}

// Only flash parts have an identifier mode; for the 28C256 the command
// logs its first line and has nothing to show.
Outcome FlashId::RunIdentify() {
    if (Descriptor(ctx_.s.Device).familyKind == DeviceFamilyKind::Flash &&
        !BoardReady(ctx_, report_, "Show Flash Code ID#"))
        return Outcome::Refused;
    report_.LogMessage("Reading Flash Code ID_________________ wait");
    return ReadFlashID();
}

}  // namespace voltrix
