#include "base/device_descriptor.h"

#include <algorithm>
#include <array>

#include "base/text.h"

namespace voltrix {

namespace {

using K = DeviceKey;
using F = DeviceFamilyKind;
using A = ProgramAlgorithm;
using Q = AddressQuirk;

constexpr std::uint64_t kUs = 1000;
constexpr std::uint64_t kMs = 1000 * kUs;

// Busy-loop factors: the 2732 and 2764 groups were tuned for their long
// millisecond pulses, the 27C080 for its half-length one.
constexpr SpeedFactors kLongPulseFactors{50, 20000, 100000};
constexpr SpeedFactors kStandardFactors{5, 100, 500};
constexpr SpeedFactors k27C080Factors{2, 50, 250};

// Programming voltages of the datasheets: 25 V +-1 (2716, 2732 NMOS;
// absolute maximum 26.5 V), 21 V +-0.5 (2732A; absolute maximum 22 V),
// 12.5 V +-0.3 (2732B, 2764A, 27128A, 27C64, 27C128) and 12.75 V +-0.25
// (27256, 27C256 and the larger CMOS parts, which also accept 12.5 V +-0.3,
// so the range runs from 12.2 V). The 12.5 V and 12.75 V parts stand about
// 14 V on VPP; 21 V or 25 V destroys them.
constexpr VppRange kVpp25{25000, 24000, 26000, 26500};
constexpr VppRange kVpp21{21000, 20500, 21500, 22000};
constexpr VppRange kVpp12_5{12500, 12200, 12800, 14000};
constexpr VppRange kVpp12_75{12750, 12200, 13000, 14000};
constexpr VppRange kNoVpp{};

// Program pulse tPW with its datasheet window:
//  - 50 ms (45-55 ms), the standard single pulse of the 24-pin parts. The
//    2716, 2732 and 2732A datasheets give only this one; for the 2732B no
//    datasheet was found, and the 2732 routine has no overprogram pulse to
//    make a 1 ms intelligent algorithm complete, so it gets the standard
//    pulse too. The 27C32 is taken as the CMOS twin of the NMOS 2732.
//  - 1 ms (0.95-1.05 ms), the steps of the intelligent algorithm (2764A,
//    27128A, 27C64, 27C128);
//  - 100 us (95-105 us), the quick pulse of the 27256 .. 27C040;
//  - 50 us (47.5-52.5 us), the 27C080's.
constexpr TimingProfile EpromTiming(std::uint64_t tpw, std::uint64_t min, std::uint64_t max,
                                    VppRange vpp) {
    return {tpw, min, max, vpp, 0};
}
constexpr TimingProfile kEprom50ms25V = EpromTiming(50 * kMs, 45 * kMs, 55 * kMs, kVpp25);
constexpr TimingProfile kEprom50ms21V = EpromTiming(50 * kMs, 45 * kMs, 55 * kMs, kVpp21);
constexpr TimingProfile kEprom50ms12_5V = EpromTiming(50 * kMs, 45 * kMs, 55 * kMs, kVpp12_5);
constexpr TimingProfile kEprom1ms = EpromTiming(1 * kMs, 950 * kUs, 1050 * kUs, kVpp12_5);
constexpr TimingProfile kEprom100us = EpromTiming(100 * kUs, 95 * kUs, 105 * kUs, kVpp12_75);
constexpr TimingProfile kEprom50us = EpromTiming(50 * kUs, 47500, 52500, kVpp12_75);
// Write cycles: 10 ms maximum for the 28C256 page write, the AT29C256
// sector program and the older 24Cxx parts (newer ones need 5 ms).
constexpr TimingProfile kPageWrite10ms{0, 0, 0, kNoVpp, 10 * kMs};
constexpr TimingProfile kPageWrite5ms{0, 0, 0, kNoVpp, 5 * kMs};
constexpr TimingProfile kSerialWrite10ms{0, 0, 0, kNoVpp, 10 * kMs};
constexpr TimingProfile kNoTiming{};

// 24Cxx write pages and word-address bytes: one address byte up to 2 KiB,
// two above. Where vendors' pages differ the smallest is taken, so that
// every vendor's part takes it: 8 bytes for the 24C01 and 24C02 (AT24C01A,
// AT24C02; the CAT24C02 and M24C02 take 16). The 24C01 row is the part
// with the 1010 device code (AT24C01A/B, 24LC01B), not the original
// AT24C01, which has none.
constexpr SerialGeometry kPage8OneByte{8, 1};
constexpr SerialGeometry kPage16OneByte{16, 1};
constexpr SerialGeometry kPage32TwoBytes{32, 2};
constexpr SerialGeometry kPage64TwoBytes{64, 2};
constexpr SerialGeometry kPage128TwoBytes{128, 2};
constexpr SerialGeometry kNoSerial{};

constexpr std::uint32_t KiB(std::uint32_t n) {
    return n * 1024;
}

// The flash parts the rows drive. Datasheet maxima: AMD 5 V family
// (Am29F010B, Am29F002B, Am29F040B and the AMIC and EON parts made to it):
// byte 300 us, sector 8 s, chip 64 s, with D5 as the time-limit flag.
// SST39SF0x0: byte 20 us, sector 25 ms, chip 100 ms, no D5. AT29C256: page
// write 10 ms; its chip erase is given as 10 ms in one revision and 20 ms in
// another, so the longer one bounds it. Catalyst's 28F010-kind parts have no
// sectors: the chip is erased by pulses the routine times itself.
constexpr std::uint64_t kS = 1000 * kMs;

constexpr std::uint32_t kSectors16K[] = {KiB(16)};
constexpr std::uint32_t kSectors64K[] = {KiB(64)};
constexpr std::uint32_t kSectors4K[] = {KiB(4)};
// Am29F002B, top boot block: three of 64 KiB, then 32, 8, 8 and 16 KiB.
constexpr std::uint32_t kSectors002Top[] = {KiB(64), KiB(64), KiB(64), KiB(32),
                                            KiB(8),  KiB(8),  KiB(16)};

template <std::size_t N>
constexpr FlashPart Amd(std::uint8_t maker, std::uint8_t device,
                        const std::uint32_t (&sectors)[N]) {
    return {maker, device, sectors, N, 300 * kUs, 8 * kS, 64 * kS, true, true};
}
constexpr FlashPart Sst(std::uint8_t device) {
    return {0xBF, device, kSectors4K, 1, 20 * kUs, 25 * kMs, 100 * kMs, false, false};
}
constexpr FlashPart Intel28F(std::uint8_t maker, std::uint8_t device) {
    return {maker, device, nullptr, 0, 0, 0, 0, false, false};
}

constexpr FlashPart kAT29C256{0x1F, 0xDC, nullptr, 0, 10 * kMs, 0, 20 * kMs, false, false};
constexpr FlashPart kA29040 = Amd(0x37, 0x86, kSectors64K);
constexpr FlashPart kAm29F010 = Amd(0x01, 0x20, kSectors16K);
// No uniform-sector Am29F020 exists; AMD's 5 V 2-Mbit part is the Am29F002B,
// whose top-boot form answers 01h B0h.
constexpr FlashPart kAm29F002Top = Amd(0x01, 0xB0, kSectors002Top);
constexpr FlashPart kAm29F040 = Amd(0x01, 0xA4, kSectors64K);
constexpr FlashPart kEN29F040 = Amd(0x1C, 0x04, kSectors64K);
constexpr FlashPart kSST39SF010A = Sst(0xB5);
constexpr FlashPart kSST39SF020A = Sst(0xB6);
constexpr FlashPart kSST39SF040 = Sst(0xB7);
constexpr FlashPart kCAT28F010 = Intel28F(0x31, 0xB4);
constexpr FlashPart kCAT28F020 = Intel28F(0x31, 0xBD);

// The notes of the rows whose names alone do not say what they are.
constexpr std::string_view kNote2716 =
    "the 2716 takes its 25 V on pin 21 (socket pin 25, an address line of the board) with an "
    "active-high PGM pulse on pin 18; the board switches VPP only onto socket pins 1, 3 and 24";
constexpr std::string_view kNote27C080Otp =
    "the 27C080 without its window: programmed as the 27C080";
constexpr std::string_view kNoteAm29F020 =
    "no uniform-sector Am29F020 exists: driven as AMD's 2-Mbit Am29F002B, top boot block "
    "(01h B0h)";
constexpr std::string_view kNoteAT29F040 =
    "no such part: Atmel's 4-Mbit 5 V flash is the AT29C040A (256-byte sector writes) or the "
    "AT49F040 (byte program, chip erase), and this row's name does not tell which";
constexpr std::string_view kNoteCAT28F001 =
    "a boot-block flash with a write state machine, status register and RP# pin; of its "
    "datasheet only the status bits were found, so its commands and blocks are not confirmed "
    "and no routine drives it";
constexpr std::string_view kNote28F010Kind =
    "12 V flash of the Intel 28F010 kind: 12.5 V (in its 12.0 V +-5 %) on pin 1 from the "
    "board's lowest level, WE on pin 31";
constexpr std::string_view kNoteCAT28C256 =
    "on the 28C256 page routine; write cycle 5 ms at most, byte-load window about 100 us";
constexpr std::string_view kNoteCAT28C257 =
    "no datasheet found for a CAT28C257, so its difference from the CAT28C256 is unknown";
constexpr std::string_view kNoteAT90S2313 =
    "a microcontroller: its programming interface (RESET, SCK, MOSI, MISO) is not wired to "
    "this board's socket";

// Row order is the list order: device selection takes the list index as the
// row number, and stored setups keep it, so rows are only ever added at the
// end. The 2716 row carries the 2732's size on purpose (it is listed but
// refused) and its part's own size beside it, and the microcontroller row its
// code area of 1024 KiB.
//
// The names "2764" and "27128" cover two parts each: the NMOS original
// (21 V, 50 ms or 1 ms steps with a 4X overprogram) and its A-version
// (12.5 V, 1 ms intelligent steps). These rows model the A-versions: the
// catalog suggests 12.5 V for them and the board starts at 12.5 V, and
// 12.5 V on a 21 V part programs nothing, while 21 V on an A-part ruins it.
// An NMOS original wants the 21 V option, which the rows offer.
constexpr std::array<DeviceDescriptor, kDeviceRows> kRows{{
    {K::Eprom2716, "Eprom 2716", '1', 32, 0, 3, false, F::Eprom, A::P2732, Q::None,
     kLongPulseFactors, kEprom50ms25V, KiB(4), kNoSerial, nullptr, kNote2716, 2048},
    {K::Eprom2732A, "Eprom 2732A", '1', 32, 0, 3, true, F::Eprom, A::P2732, Q::None,
     kLongPulseFactors, kEprom50ms21V, KiB(4)},
    {K::Eprom2732B, "Eprom 2732B", '1', 32, 0, 1, true, F::Eprom, A::P2732, Q::None,
     kLongPulseFactors, kEprom50ms12_5V, KiB(4)},
    {K::Eprom2732, "Eprom 2732", '1', 32, 0, 3, true, F::Eprom, A::P2732, Q::None,
     kLongPulseFactors, kEprom50ms25V, KiB(4)},
    {K::Eprom27C32, "Eprom 27C32", '1', 32, 0, 3, true, F::Eprom, A::P2732, Q::None,
     kLongPulseFactors, kEprom50ms25V, KiB(4)},
    {K::Eprom2764, "Eprom 2764", '2', 192, 2, 3, true, F::Eprom, A::P2764_128, Q::None,
     kLongPulseFactors, kEprom1ms, KiB(8)},
    {K::Eprom27C64, "Eprom 27C64", '2', 192, 2, 1, true, F::Eprom, A::P2764_128, Q::None,
     kLongPulseFactors, kEprom1ms, KiB(8)},
    {K::Eprom27128, "Eprom 27128", '3', 192, 2, 3, true, F::Eprom, A::P2764_128, Q::None,
     kStandardFactors, kEprom1ms, KiB(16)},
    {K::Eprom27C128, "Eprom 27C128", '3', 192, 2, 1, true, F::Eprom, A::P2764_128, Q::None,
     kStandardFactors, kEprom1ms, KiB(16)},
    {K::Eprom27256, "Eprom 27256", '4', 128, 2, 3, true, F::Eprom, A::P27256_040, Q::None,
     kStandardFactors, kEprom100us, KiB(32)},
    {K::Eprom27C256, "Eprom 27C256", '4', 128, 2, 1, true, F::Eprom, A::P27256_040, Q::None,
     kStandardFactors, kEprom100us, KiB(32)},
    {K::Eprom27C512, "Eprom 27C512", '5', 0, 2, 1, true, F::Eprom, A::P27080, Q::None,
     kStandardFactors, kEprom100us, KiB(64)},
    {K::Eprom27C1001, "Eprom 27C1001", '6', 0, 12, 1, true, F::Eprom, A::P27010_020, Q::None,
     kStandardFactors, kEprom100us, KiB(128)},
    {K::Eprom27C010, "Eprom 27C010", '6', 0, 12, 1, true, F::Eprom, A::P27010_020, Q::None,
     kStandardFactors, kEprom100us, KiB(128)},
    {K::Eprom27C2001, "Eprom 27C2001", '7', 0, 12, 1, true, F::Eprom, A::P27010_020, Q::None,
     kStandardFactors, kEprom100us, KiB(256)},
    {K::Eprom27C020, "Eprom 27C020", '7', 0, 12, 1, true, F::Eprom, A::P27010_020, Q::None,
     kStandardFactors, kEprom100us, KiB(256)},
    {K::Eprom27C4001, "Eprom 27C4001", '8', 0, 8, 1, true, F::Eprom, A::P27256_040, Q::None,
     kStandardFactors, kEprom100us, KiB(512)},
    {K::Eprom27C040, "Eprom 27C040", '8', 0, 8, 1, true, F::Eprom, A::P27256_040, Q::None,
     kStandardFactors, kEprom100us, KiB(512)},
    {K::Eprom27C801, "Eprom 27C801", '9', 0, 0, 1, true, F::Eprom, A::P27080, Q::None,
     k27C080Factors, kEprom50us, KiB(1024)},
    {K::Eprom27C080, "Eprom 27C080", '9', 0, 0, 1, true, F::Eprom, A::P27080, Q::None,
     k27C080Factors, kEprom50us, KiB(1024)},
    // The one-time programmable 27C080 programs as the windowed one.
    {K::Eprom27C080Otp, "Eprom 27C080 OTP", 'M', 0, 0, 1, true, F::Eprom, A::P27080, Q::None,
     kStandardFactors, kEprom50us, KiB(1024), kNoSerial, nullptr, kNote27C080Otp},
    {K::FlashAT29C256, "Flash Atmel AT29C256", 'A', 128, 2, 0, true, F::Flash, A::P29C256, Q::None,
     kStandardFactors, kPageWrite10ms, KiB(32), kNoSerial, &kAT29C256},
    {K::FlashA29040, "Flash AMIC A29040", 'L', 0, 4, 0, true, F::Flash, A::Flash29F,
     Q::HighBit18OnReg3Bit3, kStandardFactors, kNoTiming, KiB(512), kNoSerial, &kA29040},
    {K::FlashAM29F010, "Flash AMD AM29F010", 'S', 0, 4, 0, true, F::Flash, A::Flash29F,
     Q::HighBit18OnReg3Bit3, kStandardFactors, kNoTiming, KiB(128), kNoSerial, &kAm29F010},
    {K::FlashAM29F020, "Flash AMD AM29F020", 'R', 0, 4, 0, true, F::Flash, A::Flash29F,
     Q::HighBit18OnReg3Bit3, kStandardFactors, kNoTiming, KiB(256), kNoSerial, &kAm29F002Top,
     kNoteAm29F020},
    {K::FlashAM29F040, "Flash AMD AM29F040", 'M', 0, 4, 0, true, F::Flash, A::Flash29F,
     Q::HighBit18OnReg3Bit3, kStandardFactors, kNoTiming, KiB(512), kNoSerial, &kAm29F040},
    {K::FlashEN29F040, "Flash EON EN29F040", 'M', 0, 4, 0, true, F::Flash, A::Flash29F,
     Q::HighBit18OnReg3Bit3, kStandardFactors, kNoTiming, KiB(512), kNoSerial, &kEN29F040},
    {K::FlashAT29F040, "Flash Atmel AT29F040", 'N', 0, 4, 0, false, F::Flash, A::None, Q::None,
     kStandardFactors, kNoTiming, KiB(512), kNoSerial, nullptr, kNoteAT29F040},
    {K::FlashCAT28F001, "Flash Catalyst CAT28F001", 'O', 0, 12, 0, false, F::Flash, A::None,
     Q::None, kStandardFactors, kNoTiming, KiB(128), kNoSerial, nullptr, kNoteCAT28F001},
    {K::FlashCAT28F010, "Flash Catalyst CAT28F010", 'P', 0, 12, 0, true, F::Flash, A::P28F010,
     Q::None, kStandardFactors, kNoTiming, KiB(128), kNoSerial, &kCAT28F010, kNote28F010Kind},
    {K::FlashCAT28F020, "Flash Catalyst CAT28F020", 'Q', 0, 12, 0, true, F::Flash, A::P28F010,
     Q::None, kStandardFactors, kNoTiming, KiB(256), kNoSerial, &kCAT28F020, kNote28F010Kind},
    {K::EepromX28C256, "Eeprom XICOR X28C256", 'N', 64, 2, 0, true, F::ParallelEeprom, A::P28C256,
     Q::A14OnReg1Bit7, kStandardFactors, kPageWrite10ms, KiB(32)},
    // The 28C256 page routine serves the Catalyst part: same pages, pin-out
    // and protection; its write cycle is 5 ms at most, its load window
    // shorter than the Xicor part's.
    {K::EepromCAT28C256, "Eeprom Catalyst CAT28C256", 'O', 64, 2, 0, true, F::ParallelEeprom,
     A::P28C256, Q::A14OnReg1Bit7, kStandardFactors, kPageWrite5ms, KiB(32), kNoSerial, nullptr,
     kNoteCAT28C256},
    {K::EepromCAT28C257, "Eeprom Catalyst CAT28C257", 'P', 64, 2, 0, false, F::ParallelEeprom,
     A::None, Q::None, kStandardFactors, kPageWrite10ms, KiB(32), kNoSerial, nullptr,
     kNoteCAT28C257},
    {K::Eeprom24C08, "Eeprom 24C08 Serial (8 pins)", 'A', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, KiB(1), kPage16OneByte},
    {K::Eeprom24C16, "Eeprom 24C16 Serial (8 pins)", 'B', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, KiB(2), kPage16OneByte},
    {K::Eeprom24C32, "Eeprom 24C32 Serial (8 pins)", 'C', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, KiB(4), kPage32TwoBytes},
    {K::Eeprom24C256, "Eeprom 24C256 Serial (8 pins)", 'E', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, KiB(32), kPage64TwoBytes},
    {K::MicroAT90S2313, "uC Atmel AT90S2313 Micro", 'J', 0, 0, 0, false, F::Microcontroller,
     A::None, Q::None, kStandardFactors, kNoTiming, KiB(1024), kNoSerial, nullptr, kNoteAT90S2313},
    {K::Eeprom24C01, "Eeprom 24C01 Serial (8 pins)", 'F', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, 128, kPage8OneByte},
    {K::Eeprom24C02, "Eeprom 24C02 Serial (8 pins)", 'G', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, 256, kPage8OneByte},
    {K::Eeprom24C04, "Eeprom 24C04 Serial (8 pins)", 'H', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, 512, kPage16OneByte},
    {K::Eeprom24C64, "Eeprom 24C64 Serial (8 pins)", 'D', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, KiB(8), kPage32TwoBytes},
    {K::Eeprom24C128, "Eeprom 24C128 Serial (8 pins)", 'I', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, KiB(16), kPage64TwoBytes},
    {K::Eeprom24C512, "Eeprom 24C512 Serial (8 pins)", 'J', 0, 0, 0, true, F::SerialEeprom,
     A::Serial24Cxx, Q::None, kStandardFactors, kSerialWrite10ms, KiB(64), kPage128TwoBytes},
    // Rows added after the delivered catalog; stored setups keep rows by
    // number, so new rows only ever go at the end.
    {K::FlashSST39SF010A, "Flash SST SST39SF010A", 'T', 0, 4, 0, true, F::Flash, A::Flash29F,
     Q::HighBit18OnReg3Bit3, kStandardFactors, kNoTiming, KiB(128), kNoSerial, &kSST39SF010A},
    {K::FlashSST39SF020A, "Flash SST SST39SF020A", 'U', 0, 4, 0, true, F::Flash, A::Flash29F,
     Q::HighBit18OnReg3Bit3, kStandardFactors, kNoTiming, KiB(256), kNoSerial, &kSST39SF020A},
    {K::FlashSST39SF040, "Flash SST SST39SF040", 'V', 0, 4, 0, true, F::Flash, A::Flash29F,
     Q::HighBit18OnReg3Bit3, kStandardFactors, kNoTiming, KiB(512), kNoSerial, &kSST39SF040},
}};

constexpr bool KeysInRowOrder() {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].key) != i)
            return false;
    return true;
}
static_assert(KeysInRowOrder(), "every row's key is its row number");

constexpr DeviceDescriptor kNoDevice{};

}  // namespace

const DeviceDescriptor& Descriptor(DeviceKey key) {
    const auto row = static_cast<std::size_t>(key);
    return row < kRows.size() ? kRows[row] : kNoDevice;
}

DeviceKey DeviceKeyOfRow(int row) {
    return row >= 0 && row < kDeviceRows ? kRows[static_cast<std::size_t>(row)].key
                                         : DeviceKey::None;
}

const DeviceDescriptor* FindDescriptor(std::string_view name) {
    for (const auto& row : kRows)
        if (EqualsIgnoringCase(row.name, name))
            return &row;
    return nullptr;
}

bool VppInDatasheetRange(const DeviceDescriptor& d, std::uint32_t mv) {
    const VppRange& vpp = d.timing.vpp;
    return vpp.maxMv == 0 || (mv >= vpp.minMv && mv <= vpp.maxMv);
}

std::uint32_t VoltageOptionMv(int index) {
    constexpr std::uint32_t kMv[] = {5000, 12500, 21000, 25000};
    return index >= 0 && index <= 3 ? kMv[index] : 0;
}

std::string_view VoltageOptionCaption(int index) {
    constexpr std::string_view kCaptions[] = {"5V", "12.5V", "21V", "25V"};
    return index >= 0 && index <= 3 ? kCaptions[index] : std::string_view{};
}

int SuggestedVoltageOption(const DeviceDescriptor& d) {
    if (d.voltageClass == 0)
        return 0;
    for (int i = 1; i <= d.voltageClass && i <= 3; ++i)
        if (VppInDatasheetRange(d, VoltageOptionMv(i)))
            return i;
    return 1;
}

std::string_view PartName(const DeviceDescriptor& d) {
    const auto space = d.name.find(' ');
    return space == std::string_view::npos ? d.name : d.name.substr(space + 1);
}

std::string_view PartNumber(const DeviceDescriptor& d) {
    std::size_t start = 0;
    while (start < d.name.size()) {
        const std::size_t end = std::min(d.name.find(' ', start), d.name.size());
        const std::string_view word = d.name.substr(start, end - start);
        if (word.find_first_of("0123456789") != std::string_view::npos)
            return word;
        start = end + 1;
    }
    return d.name;
}

bool ReadsInParallel(const DeviceDescriptor& d) {
    return d.familyKind == DeviceFamilyKind::Eprom || d.familyKind == DeviceFamilyKind::Flash ||
           d.algorithm == ProgramAlgorithm::P28C256;
}

bool ShowsDeviceContents(const DeviceDescriptor& d) {
    return d.familyKind == DeviceFamilyKind::Eprom || d.algorithm == ProgramAlgorithm::P28C256 ||
           d.algorithm == ProgramAlgorithm::P29C256 || d.algorithm == ProgramAlgorithm::Flash29F ||
           d.algorithm == ProgramAlgorithm::P28F010;
}

bool ErasesInSocket(const DeviceDescriptor& d) {
    return d.algorithm == ProgramAlgorithm::P28C256 || d.algorithm == ProgramAlgorithm::P29C256 ||
           d.algorithm == ProgramAlgorithm::Flash29F || d.algorithm == ProgramAlgorithm::P28F010 ||
           d.algorithm == ProgramAlgorithm::Serial24Cxx;
}

std::string_view OffBoardEraseText(const DeviceDescriptor& d) {
    if (ErasesInSocket(d))
        return {};
    // An EPROM without a window is programmed once and never erased.
    if (d.familyKind == DeviceFamilyKind::Eprom && d.name.find("OTP") != std::string_view::npos)
        return "a one-time programmable EPROM has no window and cannot be erased";
    if (d.familyKind == DeviceFamilyKind::Eprom)
        return "a UV EPROM is erased under ultraviolet light";
    return {};
}

bool ErasesSectors(const DeviceDescriptor& d) {
    return d.algorithm == ProgramAlgorithm::Flash29F && d.flash != nullptr &&
           d.flash->HasSectorErase();
}

}  // namespace voltrix
