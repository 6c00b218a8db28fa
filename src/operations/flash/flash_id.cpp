#include "operations/flash/flash_id.h"

#include <array>
#include <string_view>

#include "base/number_text.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/registers.h"
#include "operations/board_ready.h"
#include "operations/flash/flash_commands.h"
#include "operations/flash/flash_parts.h"

namespace voltrix {

namespace {

// SendFlashCommand adapts these to the part: for the 28F010 kind 90h also raises VPP, and any
// other value, F0h included, is sent as 00h and drops VPP again.
constexpr std::int16_t kEnterIdentifierMode = 0x90;
constexpr std::int16_t kLeaveIdentifierMode = 0xF0;

// id is the maker byte, then the device byte, as four upper-case hex digits. It is compared as
// text with TwoByteId's result, so a lower-case digit would never match.
struct KnownFlash {
    std::string_view id;
    std::string_view name;
};

// Supplies the name for the log and decides whether ReadFlashID succeeds; IdentityMatches does not
// use it. The row count is part of the type and must grow with a new row. The search does not stop
// at a match, so a repeated id would be logged twice.
constexpr std::array<KnownFlash, 18> kKnownFlash{{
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
    {"01B0", "AMD am29F002B Flash Memory"},
    {"BFB5", "SST 39SF010A Flash Memory"},
    {"BFB6", "SST 39SF020A Flash Memory"},
    {"BFB7", "SST 39SF040 Flash Memory"},
    {"31B4", "CATALYST 28F010 Flash Memory"},
    {"31BD", "CATALYST 28F020 Flash Memory"},
}};

// JEDEC continuation code: the maker's code lies in a later bank of the
// identifier space (EON's EN29F040 gives its codes at 100h and 101h).
constexpr std::uint8_t kContinuation = 0x7F;

// In the 28-pin position the part that takes a write without a programming
// voltage is the AT29C256 or a 28C256 (X28C256, CAT28C256). The 28C256 has
// its write enable on register 1 bit 6 and A14 on bit 7, so of the
// AT29C256's command writes the one at 2AAAh (register 1 AAh) writes 55h
// into it at its 6AAAh, while the one at 5555h (D5h) leaves it alone.
constexpr std::int16_t kGuardedAddress = 0x6AAA;
// Register 1 with both write enables high (bit 7 the AT29C256's, bit 6 the
// 28C256's): both parts then read the same address, A14 high, and neither
// can take a write.
constexpr std::int16_t kBothWritesOff = 0xC0;
// The 28C256 write cycle, at most 10 ms, with a margin.
constexpr int kXicorWriteMs = 15;

// Two upper-case hex digits per byte, leading zero kept ("0120").
std::string TwoByteId(unsigned first, unsigned second) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(first >> 4) & 0xF], kDigits[first & 0xF], kDigits[(second >> 4) & 0xF],
            kDigits[second & 0xF]};
}

}  // namespace

// Chip enable and output enable must already be on. The board address is left at the second byte,
// so a caller wanting another pair has to set the address again.
void FlashId::ReadTwoBytes(std::uint8_t& first, std::uint8_t& second) {
    BoardRegisters& board = regs_.board;
    addr_.SETADR_FLASH();
    reader_.GetNibbles();
    first = board.DataByte;
    addr_.IncADR();
    addr_.SETADR_FLASH();
    reader_.GetNibbles();
    second = board.DataByte;
}

std::uint8_t FlashId::ReadGuardedByte() {
    BoardRegisters& board = regs_.board;
    addr_.OEOFF();
    regs_.REG4OFF();
    board.Reg1Value = static_cast<std::int16_t>(kBothWritesOff | ((kGuardedAddress >> 8) & 0x3F));
    regs_.SetReg1();
    board.Reg2Value = static_cast<std::int16_t>(kGuardedAddress & 0xFF);
    regs_.SetReg2();
    board.Reg3Value =
        static_cast<std::int16_t>((board.Reg3Value & 0xF0) | ctx_.selection.Reg3ExtraBits);
    regs_.SetReg3();
    addr_.CEOEON();
    reader_.GetNibbles();
    addr_.CEOEOFF();
    return static_cast<std::uint8_t>(board.DataByte);
}

void FlashId::GuardBefore() {
    guarded_ = Descriptor(ctx_.selection.Device).algorithm == ProgramAlgorithm::P29C256;
    chipChanged_ = false;
    if (guarded_)
        guardedBefore_ = ReadGuardedByte();
}

void FlashId::GuardAfter(bool flashAnswered) {
    if (!guarded_ || flashAnswered)
        return;
    guarded_ = false;
    const std::uint8_t after = ReadGuardedByte();
    if (after == guardedBefore_)
        return;
    const std::string held = HexText(guardedBefore_) + "h";
    report_.LogMessage(
        "The chip in the socket took the identifier command's write as data, as a "
        "28C256 does: " +
        HexText(static_cast<std::uint16_t>(kGuardedAddress)) + "h held " + held + " and reads " +
        HexText(after) + "h; writing " + held + " back");
    commands_.WriteByte_XICOR(kGuardedAddress, guardedBefore_);
    clock_.Sleep(kXicorWriteMs);
    const std::uint8_t again = ReadGuardedByte();
    if (again == guardedBefore_) {
        report_.LogMessage(HexText(static_cast<std::uint16_t>(kGuardedAddress)) + "h reads " +
                           held + " again: the chip is as it was");
        return;
    }
    chipChanged_ = true;
    report_.LogMessage("*** " + HexText(static_cast<std::uint16_t>(kGuardedAddress)) + "h reads " +
                       HexText(again) + "h, not the " + held +
                       " it held: the identifier command changed the chip ***");
}

void FlashId::ReadIdentifierCodes(std::uint8_t& maker, std::uint8_t& device) {
    BoardRegisters& board = regs_.board;
    GuardBefore();
    commands_.SendFlashCommand(kEnterIdentifierMode);
    addr_.CEOEON();
    regs_.REG4OFF();
    ReadTwoBytes(maker, device);
    if (maker == kContinuation && device == kContinuation) {
        board.AddressLow = 0;
        board.AddressMid = 1;
        board.AddressHigh = 0;
        ReadTwoBytes(maker, device);
    }
    // Chip enable goes first: a 28C256 in the AT29C256's place sees its
    // write enable low at address 1, and would take output enable going
    // off under chip enable as a write.
    addr_.CEOFF();
    addr_.OEOFF();
    commands_.SendFlashCommand(kLeaveIdentifierMode);
    clock_.Sleep(20);
}

Outcome FlashId::ReadFlashID() {
    BoardRegisters& board = regs_.board;
    if (Descriptor(ctx_.selection.Device).familyKind != DeviceFamilyKind::Flash)
        return Outcome::NotAvailable;
    regs_.Reset();
    regs_.ProgramLedOn();
    addr_.OEOFF();
    std::uint8_t maker = 0, device = 0;
    ReadIdentifierCodes(maker, device);
    flashMakerCode_ = maker;
    flashDeviceCode_ = device;
    clock_.Sleep(20);

    board.AddressLow = 0;
    board.AddressMid = 0;
    board.AddressHigh = 0;
    // The AT29C256 command sequence leaves register 4 on the data lines;
    // release them, or the read sees the command byte against the chip.
    regs_.REG4OFF();
    addr_.CEOEON();
    std::uint8_t first = 0, second = 0;
    ReadTwoBytes(first, second);
    addr_.CEOEOFF();

    flashArrayID_ = TwoByteId(first, second);
    flashID_ =
        TwoByteId(static_cast<unsigned>(flashMakerCode_), static_cast<unsigned>(flashDeviceCode_));
    // A part that ignored the identifier command shows its array twice.
    const bool answered = flashID_ != flashArrayID_;
    if (!answered)
        report_.LogMessage("*** Not a Flash Unit, Address 00&01 = FlashCode ***");
    bool known = false;
    for (const KnownFlash& row : kKnownFlash) {
        if (row.id != flashID_)
            continue;
        known = true;
        report_.LogMessage("Device ID# " + flashID_ + " - " + std::string(row.name));
    }
    if (!known)
        report_.LogMessage("Device ID# " + flashID_ + " - " + " Not Valid!!!");
    regs_.ProgramLedOff();
    answered_ = answered;
    GuardAfter(answered && known);
    return answered && known ? Outcome::Succeeded : Outcome::Failed;
}

// Cuts the four digits in two: 1Fh and DCh make "1FDC", which gives "maker 1Fh" and "device DCh".
// The maker's name stands between them only when MakerName has one.
std::string FlashId::IdentityText(std::uint8_t maker, std::uint8_t device) {
    const std::string_view makerName = MakerName(maker);
    std::string text = "maker " + TwoByteId(maker, device).substr(0, 2) + "h";
    if (!makerName.empty())
        text += " (" + std::string(makerName) + ")";
    text += ", device " + TwoByteId(maker, device).substr(2) + "h";
    return text;
}

void FlashId::ReportIdentity() {
    // Without an answer the stored codes are just array bytes, so they are not looked up.
    if (!answered_) {
        report_.LogMessage("No identifier: empty socket, or a part that gives no identifier");
        return;
    }
    const auto maker = static_cast<std::uint8_t>(flashMakerCode_);
    const auto device = static_cast<std::uint8_t>(flashDeviceCode_);
    const DeviceKey row = RowOfIdentifier(maker, device);
    std::string line = "Read " + IdentityText(maker, device);
    if (row == DeviceKey::None)
        line += ": no catalog row matches";
    else
        line += ": catalog row " + std::to_string(static_cast<int>(row)) + " \"" +
                std::string(Descriptor(row).name) + "\"";
    report_.LogMessage(line);
}

// The part in the socket must be the selected row's: programming or
// erasing another part with this row's algorithm, sizes and times could
// ruin it. An override (idCheck off, or the operator's answer) lets it go.
bool FlashId::IdentityMatches() {
    const FlashPart* part = FlashPartOf(ctx_.selection.Device);
    if (part == nullptr)
        return true;
    const auto maker = static_cast<std::uint8_t>(flashMakerCode_);
    const auto device = static_cast<std::uint8_t>(flashDeviceCode_);
    if (answered_ && maker == part->maker && device == part->device)
        return true;
    const std::string selected(Descriptor(ctx_.selection.Device).name);
    std::string found;
    if (!answered_) {
        found = "no identifier (empty socket, or a part that gives no identifier)";
    } else {
        found = IdentityText(maker, device);
        const DeviceKey row = RowOfIdentifier(maker, device);
        if (row != DeviceKey::None)
            found += ", that is \"" + std::string(Descriptor(row).name) + "\"";
    }
    const std::string text =
        "The chip gives " + found + ", not the identifier of the selected \"" + selected + "\"";
    if (!idCheck) {
        report_.LogMessage(text + "; the identifier check is off, going on");
        return true;
    }
    if (askOnMismatch &&
        dialogs_.MessageBox(text + ".\n\nGo on all the same?", "Identifier Check",
                            MsgButtons::YesNo, MsgIcon::Exclamation, 2) == MsgAnswer::Yes) {
        report_.LogMessage(text + "; going on as the operator chose");
        return true;
    }
    report_.LogMessage("*** " + text + ": refused ***");
    ctx_.s.RefusalKind = Refusal::OtherPart;
    ctx_.s.RefusalReason = "t" + text.substr(1);
    return false;
}

DeviceKey FlashId::RowAnswering() const {
    if (!answered_)
        return DeviceKey::None;
    const DeviceKey row = RowOfIdentifier(static_cast<std::uint8_t>(flashMakerCode_),
                                          static_cast<std::uint8_t>(flashDeviceCode_));
    if (row == DeviceKey::None ||
        Descriptor(row).algorithm != Descriptor(ctx_.selection.Device).algorithm)
        return DeviceKey::None;
    return row;
}

// An SST part let through as an AMD row must be waited for as an SST part:
// it has no D5, and its times are its own.
const FlashPart* FlashId::PartInSocket() const {
    if (FlashPartOf(ctx_.selection.Device) == nullptr)
        return nullptr;
    const DeviceKey row = RowAnswering();
    return FlashPartOf(row != DeviceKey::None ? row : ctx_.selection.Device);
}

std::uint32_t FlashId::SizeInSocket() const {
    const DeviceKey row = RowAnswering();
    if (row == DeviceKey::None)
        return static_cast<std::uint32_t>(ctx_.selection.DeviceSize);
    return Descriptor(row).sizeBytes;
}

std::vector<std::size_t> FlashId::ProtectedSectors(const FlashPart& part, std::uint32_t size) {
    std::vector<std::size_t> locked;
    if (!part.protectionStatus || !part.HasSectorErase())
        return locked;
    BoardRegisters& board = regs_.board;
    regs_.Reset();
    addr_.OEOFF();
    commands_.SendFlashCommand(kEnterIdentifierMode);
    addr_.CEOEON();
    regs_.REG4OFF();
    constexpr std::uint32_t kProtectionOffset = 2;
    for (std::size_t sector = 0; sector < part.Sectors(size); ++sector) {
        board.CurrentAddress =
            static_cast<std::int32_t>(part.SectorStart(sector) + kProtectionOffset);
        addr_.Endereco2Adr();
        addr_.SETADR_FLASH();
        reader_.GetNibbles();
        if ((board.DataByte & 0x01) != 0)
            locked.push_back(sector);
    }
    addr_.OEOFF();
    commands_.SendFlashCommand(kLeaveIdentifierMode);
    clock_.Sleep(20);
    return locked;
}

// Run when an AT29C256 is selected; the codes are not kept.
void FlashId::ProbeFlashID() {
    std::uint8_t maker = 0, device = 0;
    ReadIdentifierCodes(maker, device);
    GuardAfter(RowOfIdentifier(maker, device) != DeviceKey::None);
}

// Only flash parts have an identifier mode; for the 28C256 the command
// logs its first line and has nothing to show.
Outcome FlashId::RunIdentify() {
    if (Descriptor(ctx_.selection.Device).familyKind == DeviceFamilyKind::Flash &&
        !BoardReady(ctx_, clock_, dialogs_, regs_, report_, "Show Flash Code ID#"))
        return Outcome::Refused;
    report_.LogMessage("Reading Flash Code ID_________________ wait");
    const Outcome outcome = ReadFlashID();
    if (outcome != Outcome::NotAvailable)
        ReportIdentity();
    return outcome;
}

}  // namespace voltrix
