#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/flash29f_chip.h"
#include "sim/intel28f_chip.h"
#include "sim/page_write_chip.h"
#include "sim/serial_eeprom_chip.h"

namespace voltrix {
namespace {

// Drives a chip's socket lines directly, resolving the bus as the board
// does (register 4 while register 3 bit 6 is low, else the chip over the
// pull-ups; the low side wins).
struct Socket {
    explicit Socket(sim::SocketChip& c) : chip(c) {
        lines.reg = {0x40, 0x00, 0x00, 0xC2, 0xFF};
        Settle();
    }
    void Settle() {
        const sim::BusDrive d = chip.Drive(lines);
        const bool board = (lines.reg[3] & 0x40) == 0;
        const std::uint8_t base = board ? lines.reg[4] : 0xFF;
        lines.bus = static_cast<std::uint8_t>(base & (d.value | ~d.mask));
        chip.LinesChanged(lines);
    }
    void Set(int reg, int value) {
        lines.reg[static_cast<std::size_t>(reg)] = static_cast<std::uint8_t>(value);
        Settle();
    }
    void Wait(std::uint64_t ns) {
        lines.nowNs += ns;
        Settle();
    }
    sim::SocketChip& chip;
    sim::SocketLines lines;
};

// --- 24Cxx on SCL (reg3 bit 7) and SDA (data line 7) ---

struct TwoWire {
    explicit TwoWire(sim::SocketChip& c) : s(c) { s.lines.reg[3] = 0x80; }  // SCL high, reg4 on
    void Sda(bool high) { s.Set(4, high ? 0x80 : 0x00); }
    void Scl(bool high) { s.Set(3, (s.lines.reg[3] & 0x40) | (high ? 0x80 : 0x00)); }
    void Release() { s.Set(3, s.lines.reg[3] | 0x40); }
    void Drive() { s.Set(3, s.lines.reg[3] & ~0x40); }
    void Start() {
        Drive();
        Scl(false), Sda(true), Scl(true), Sda(false), Scl(false);
    }
    void Stop() {
        Drive();
        Scl(false), Sda(false), Scl(true), Sda(true), Scl(false);
    }
    bool Write(std::uint8_t b) {
        Drive();
        for (int i = 7; i >= 0; --i)
            Sda((b >> i) & 1), Scl(true), Scl(false);
        Release();
        Scl(true);
        const bool ack = (s.lines.bus & 0x80) == 0;
        Scl(false);
        return ack;
    }
    std::uint8_t Read(bool ack) {
        Release();
        unsigned v = 0;
        for (int i = 0; i < 8; ++i) {
            Scl(true);
            v = v * 2 + ((s.lines.bus & 0x80) ? 1 : 0);
            Scl(false);
        }
        Sda(false);
        if (ack)
            Drive();
        Scl(true), Scl(false);
        return static_cast<std::uint8_t>(v);
    }
    Socket s;
};

sim::SerialEepromChip Part(const char* name) {
    return sim::SerialEepromChip(*sim::SerialEepromChip::FindPart(name));
}

TEST(SerialEepromChipTest, PageWriteWrapsInsideThePageAndIsBusyUntilItsWriteCycleEnds) {
    auto chip = Part("24C16");
    TwoWire bus(chip);
    bus.Start();
    ASSERT_TRUE(bus.Write(0xA2));  // block 1
    ASSERT_TRUE(bus.Write(0x0E));  // offset 14 of the page at 100h
    for (int b : {0x11, 0x22, 0x33, 0x44})
        ASSERT_TRUE(bus.Write(static_cast<std::uint8_t>(b)));
    bus.Stop();
    const auto& cells = chip.Contents();
    EXPECT_EQ(cells[0x10E], 0x11);
    EXPECT_EQ(cells[0x10F], 0x22);
    EXPECT_EQ(cells[0x100], 0x33) << "the write wraps inside its 16-byte page";
    EXPECT_EQ(cells[0x101], 0x44);
    EXPECT_EQ(cells[0x110], 0xFF);

    bus.Start();
    EXPECT_FALSE(bus.Write(0xA0)) << "no acknowledge during the write cycle";
    bus.s.Wait(sim::SerialEepromChip::kWriteCycleNs);
    bus.Start();
    EXPECT_TRUE(bus.Write(0xA0));
}

TEST(SerialEepromChipTest, SelectBytesAndAddressBytesPerPart) {
    struct Case {
        const char* part;
        std::uint8_t select;
        std::vector<std::uint8_t> address;
        bool acked;
        std::uint32_t cell;
    };
    const Case cases[] = {
        {"24C08", 0xA6, {0x10}, true, 0x310},
        {"24C08", 0xA8, {}, false, 0},  // E2 is tied low in the socket
        {"24C16", 0xAE, {0x20}, true, 0x720},
        {"24C32", 0xA0, {0x0F, 0x21}, true, 0xF21},
        {"24C32", 0xA2, {}, false, 0},
        {"24C256", 0xA0, {0x7A, 0xBC}, true, 0x7ABC},
    };
    for (const Case& c : cases) {
        auto chip = Part(c.part);
        TwoWire bus(chip);
        bus.Start();
        EXPECT_EQ(bus.Write(c.select), c.acked) << c.part << " " << int(c.select);
        if (!c.acked)
            continue;
        for (std::uint8_t a : c.address)
            bus.Write(a);
        bus.Write(0x5A);
        bus.Stop();
        EXPECT_EQ(chip.Contents()[c.cell], 0x5A) << c.part;
    }
}

TEST(SerialEepromChipTest, SequentialReadWrapsAtTheEndOfTheArray) {
    auto chip = Part("24C08");
    chip.Contents()[1023] = 0xAB;
    chip.Contents()[0] = 0xCD;
    TwoWire bus(chip);
    bus.Start();
    bus.Write(0xA6);
    bus.Write(0xFF);
    bus.Start();
    bus.Write(0xA1);
    EXPECT_EQ(bus.Read(true), 0xAB);
    EXPECT_EQ(bus.Read(false), 0xCD);
    bus.Stop();
    EXPECT_EQ(chip.Statistics().bytesAcked, 1u);
    EXPECT_EQ(chip.Statistics().bytesNotAcked, 1u);
}

TEST(SerialEepromChipTest, Faults) {
    {
        auto chip = Part("24C16");
        std::string error;
        ASSERT_TRUE(chip.ApplyFault("stop-ack:2", error));
        TwoWire bus(chip);
        bus.Start();
        EXPECT_TRUE(bus.Write(0xA0));
        EXPECT_TRUE(bus.Write(0x00));
        EXPECT_FALSE(bus.Write(0x01)) << "stops after two acknowledges";
    }
    {
        auto chip = Part("24C16");
        std::string error;
        ASSERT_TRUE(chip.ApplyFault("write-protect", error));
        TwoWire bus(chip);
        bus.Start();
        bus.Write(0xA0), bus.Write(0x00);
        EXPECT_TRUE(bus.Write(0x00)) << "data is acknowledged";
        bus.Stop();
        EXPECT_EQ(chip.Contents()[0], 0xFF) << "but not written";
    }
    {
        auto chip = Part("24C16");
        std::string error;
        EXPECT_FALSE(chip.ApplyFault("melted", error));
        EXPECT_NE(error, "");
    }
}

// --- parallel parts, through the wiring of their register roles ---

// X28C256: A0-A7 reg2, A8-A13 reg1 bits 0-5, WE reg1 bit 6, A14 reg1 bit 7.
void XicorWrite(Socket& s, std::uint16_t address, std::uint8_t data) {
    const int high = address >> 8;
    const int reg1 = (high & 0x3F) | 0x40 | ((high & 0x40) << 1);
    s.Set(1, reg1);
    s.Set(2, address & 0xFF);
    s.Set(4, data);
    s.Set(3, 0x02);  // CE low, register 4 on, VCC
    s.Set(1, reg1 & ~0x40);
    s.Set(1, reg1);
    s.Set(3, 0x82);
    s.Wait(1000);
}

std::uint8_t XicorRead(Socket& s, std::uint16_t address) {
    const int high = address >> 8;
    s.Set(1, (high & 0x3F) | 0x40 | ((high & 0x40) << 1));
    s.Set(2, address & 0xFF);
    s.Set(3, 0x42);  // CE low, register 4 off
    s.Set(0, 0x00);  // OE low
    const std::uint8_t value = s.lines.bus;
    s.Set(0, 0x40);
    s.Set(3, 0xC2);
    return value;
}

TEST(PageWriteChipTest, PageLoadWindowInternalWriteAndDataPolling) {
    sim::PageWriteChip chip(sim::PageWriteChip::Kind::X28C256);
    Socket s(chip);
    XicorWrite(s, 0x4140, 0x12);
    XicorWrite(s, 0x4141, 0x34);
    s.Wait(sim::PageWriteChip::kLoadWindowNs);  // no further load: the write starts
    const std::uint8_t first = XicorRead(s, 0x4141);
    const std::uint8_t second = XicorRead(s, 0x4141);
    EXPECT_EQ(first & 0x80, 0x80) << "D7 shows the complement of 34h while writing";
    EXPECT_NE(first & 0x40, second & 0x40) << "D6 toggles";
    s.Wait(sim::PageWriteChip::kWriteTimeNs);
    EXPECT_EQ(XicorRead(s, 0x4140), 0x12);
    EXPECT_EQ(XicorRead(s, 0x4141), 0x34);
    EXPECT_EQ(chip.WriteCycles(), 1u) << "both bytes in one page write";
}

TEST(PageWriteChipTest, SoftwareDataProtection) {
    sim::PageWriteChip chip(sim::PageWriteChip::Kind::X28C256);
    chip.SetDataProtected(true);
    Socket s(chip);
    XicorWrite(s, 0x0010, 0x99);
    s.Wait(20'000'000);
    EXPECT_EQ(chip.Contents()[0x10], 0xFF) << "a protected write only runs the timer";
    EXPECT_EQ(chip.WriteCycles(), 1u);

    for (auto [a, d] : {std::pair{0x5555, 0xAA}, {0x2AAA, 0x55}, {0x5555, 0xA0}})
        XicorWrite(s, static_cast<std::uint16_t>(a), static_cast<std::uint8_t>(d));
    XicorWrite(s, 0x0010, 0x99);
    s.Wait(20'000'000);
    EXPECT_EQ(chip.Contents()[0x10], 0x99) << "the prefix lets the page through";
    EXPECT_EQ(chip.Contents()[0x5555], 0xFF) << "command bytes are not data";

    for (auto [a, d] : {std::pair{0x5555, 0xAA},
                        {0x2AAA, 0x55},
                        {0x5555, 0x80},
                        {0x5555, 0xAA},
                        {0x2AAA, 0x55},
                        {0x5555, 0x20}})
        XicorWrite(s, static_cast<std::uint16_t>(a), static_cast<std::uint8_t>(d));
    s.Wait(20'000'000);
    EXPECT_FALSE(chip.DataProtected());
    XicorWrite(s, 0x0011, 0x77);
    s.Wait(20'000'000);
    EXPECT_EQ(chip.Contents()[0x11], 0x77);
}

// 29F parts: WE on reg3 bit 2, A16-A18 on reg3 bits 0, 1, 3.
int FlashHigh(std::uint32_t address) {
    return static_cast<int>((address >> 16) & 3) | static_cast<int>(((address >> 18) & 1) << 3);
}

void FlashWrite(Socket& s, std::uint32_t address, std::uint8_t data) {
    s.Set(1, (address >> 8) & 0xFF);
    s.Set(2, address & 0xFF);
    s.Set(4, data);
    const int high = FlashHigh(address);
    s.Set(3, 0x04 | high);
    s.Set(3, 0x00 | high);
    s.Set(3, 0x04 | high);
    s.Set(3, 0x84 | high);
}

std::uint8_t FlashRead(Socket& s, std::uint32_t address) {
    s.Set(1, (address >> 8) & 0xFF);
    s.Set(2, address & 0xFF);
    s.Set(3, 0x44 | FlashHigh(address));
    s.Set(0, 0x00);
    const std::uint8_t value = s.lines.bus;
    s.Set(0, 0x40);
    s.Set(3, 0xC4 | FlashHigh(address));
    return value;
}

TEST(Flash29fChipTest, AutoselectAndBytePrograming) {
    sim::Flash29fChip chip(*sim::Flash29fChip::FindPart("AM29F040"));
    Socket s(chip);
    s.Set(3, 0xC4);
    FlashWrite(s, 0x555, 0xAA), FlashWrite(s, 0x2AA, 0x55), FlashWrite(s, 0x555, 0x90);
    EXPECT_EQ(FlashRead(s, 0), 0x01);
    EXPECT_EQ(FlashRead(s, 1), 0xA4);
    FlashWrite(s, 0, 0xF0);
    EXPECT_EQ(FlashRead(s, 0), 0xFF);

    // A11 and up are don't-care for the command addresses.
    FlashWrite(s, 0x5555, 0xAA), FlashWrite(s, 0x2AAA, 0x55), FlashWrite(s, 0x5555, 0xA0);
    FlashWrite(s, 0x7ABCD, 0x3C);
    EXPECT_EQ(FlashRead(s, 0x7ABCD) & 0x80, 0x80) << "D7 is the complement while busy";
    s.Wait(sim::Flash29fChip::PartAt(2).typical.programNs);
    EXPECT_EQ(FlashRead(s, 0x7ABCD), 0x3C);
    EXPECT_EQ(chip.Contents()[0x7ABCD], 0x3C);
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

sim::Flash29fChip FlashPart(const char* name) {
    return sim::Flash29fChip(*sim::Flash29fChip::FindPart(name));
}

void Unlock(Socket& s, std::uint32_t first, std::uint32_t second, std::uint8_t command) {
    FlashWrite(s, first, 0xAA), FlashWrite(s, second, 0x55), FlashWrite(s, first, command);
}

// Which unlock addresses each kind decodes: the AMD kind compares A10-A0,
// so 555h and 5555h both reach it; the SST parts compare A14-A0 and take
// only 5555h/2AAAh.
TEST(Flash29fChipTest, UnlockAddressesAreDecodedAsTheDatasheetSays) {
    struct Case {
        const char* part;
        std::uint32_t first, second;
        bool autoselect;
    };
    const Case cases[] = {
        {"AM29F040", 0x555, 0x2AA, true},     {"AM29F040", 0x5555, 0x2AAA, true},
        {"AM29F040", 0x455, 0x2AA, false},    {"SST39SF040", 0x555, 0x2AA, false},
        {"SST39SF040", 0x5555, 0x2AAA, true}, {"SST39SF040", 0xD555, 0xAAAA, true},
    };
    for (const Case& c : cases) {
        auto chip = FlashPart(c.part);
        Socket s(chip);
        s.Set(3, 0xC4);
        Unlock(s, c.first, c.second, 0x90);
        EXPECT_EQ(chip.InAutoselect(), c.autoselect) << c.part << " " << std::hex << c.first;
    }
}

TEST(Flash29fChipTest, IdentifierCodesAndProtectionInAutoselect) {
    struct Case {
        const char* part;
        std::vector<std::string> faults;
        std::uint32_t address;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"SST39SF010A", {}, 0, 0xBF},
        {"SST39SF010A", {}, 1, 0xB5},
        {"SST39SF020A", {}, 1, 0xB6},
        {"SST39SF040", {}, 1, 0xB7},
        {"EN29F040", {}, 0x000, 0x7F},  // continuation codes first
        {"EN29F040", {}, 0x001, 0x7F},
        {"EN29F040", {}, 0x100, 0x1C},
        {"EN29F040", {}, 0x101, 0x04},
        {"AM29F040", {"protected-sector:2"}, 0x20002, 0x01},
        {"AM29F040", {"protected-sector:2"}, 0x30002, 0x00},
    };
    for (const Case& c : cases) {
        auto chip = FlashPart(c.part);
        std::string error;
        for (const auto& f : c.faults)
            ASSERT_TRUE(chip.ApplyFault(f, error)) << error;
        Socket s(chip);
        s.Set(3, 0xC4);
        Unlock(s, 0x5555, 0x2AAA, 0x90);
        EXPECT_EQ(FlashRead(s, c.address), c.value) << c.part << " " << std::hex << c.address;
    }
}

// A write without its unlock cycles changes nothing and is counted; a
// command written while the part is busy is ignored and counted.
TEST(Flash29fChipTest, MissedUnlockAndWritesWhileBusyAreCaught) {
    for (const char* part : {"AM29F010", "SST39SF010A"}) {
        auto chip = FlashPart(part);
        Socket s(chip);
        s.Set(3, 0xC4);
        FlashWrite(s, 0x100, 0x12);
        EXPECT_EQ(chip.Contents()[0x100], 0xFF) << part;
        EXPECT_EQ(chip.StrayWrites(), 1u) << part;

        Unlock(s, 0x5555, 0x2AAA, 0xA0);
        FlashWrite(s, 0x100, 0x12);
        ASSERT_TRUE(chip.Busy(s.lines.nowNs)) << part;
        Unlock(s, 0x5555, 0x2AAA, 0xA0);
        FlashWrite(s, 0x101, 0x34);
        EXPECT_EQ(chip.WritesWhileBusy(), 4u) << part;
        s.Wait(1'000'000);
        EXPECT_EQ(FlashRead(s, 0x100), 0x12) << part;
        EXPECT_EQ(FlashRead(s, 0x101), 0xFF) << part << ": the write while busy did not take";
    }
}

// Embedded times: typical by default, the datasheet maximum with "slow";
// DATA# polling shows the complement of D7 and D6 toggles until the end.
TEST(Flash29fChipTest, EmbeddedOperationsTakeTheirDatasheetTimes) {
    struct Case {
        const char* part;
        bool slow;
        bool sectorErase;
        std::uint64_t ns;
    };
    const Case cases[] = {
        {"AM29F040", false, false, 7'000},        {"AM29F040", true, false, 300'000},
        {"SST39SF040", false, false, 14'000},     {"SST39SF040", true, false, 20'000},
        {"SST39SF040", false, true, 18'000'000},  {"SST39SF040", true, true, 25'000'000},
        {"AM29F010", false, true, 1'000'000'000},
    };
    for (const Case& c : cases) {
        auto chip = FlashPart(c.part);
        chip.SetSlow(c.slow);
        Socket s(chip);
        s.Set(3, 0xC4);
        chip.Contents()[0x1234] = 0x00;
        if (c.sectorErase) {
            Unlock(s, 0x5555, 0x2AAA, 0x80);
            FlashWrite(s, 0x5555, 0xAA), FlashWrite(s, 0x2AAA, 0x55), FlashWrite(s, 0x1000, 0x30);
        } else {
            Unlock(s, 0x5555, 0x2AAA, 0xA0);
            FlashWrite(s, 0x1234, 0x00);
        }
        const std::uint64_t start = s.lines.nowNs;
        const std::uint8_t first = FlashRead(s, 0x1234);
        const std::uint8_t second = FlashRead(s, 0x1234);
        EXPECT_EQ(first & 0x80, c.sectorErase ? 0x00 : 0x80) << c.part;
        EXPECT_NE(first & 0x40, second & 0x40) << c.part << ": D6 toggles";
        s.Wait(c.ns - (s.lines.nowNs - start) - 1);
        EXPECT_TRUE(chip.Busy(s.lines.nowNs)) << c.part << " " << c.ns;
        s.Wait(1);
        EXPECT_FALSE(chip.Busy(s.lines.nowNs)) << c.part << " " << c.ns;
        EXPECT_EQ(FlashRead(s, 0x1234), c.sectorErase ? 0xFF : 0x00) << c.part;
    }
}

// Programming a 0 back to 1: the AMD kind sets D5 and stays busy until
// F0h; the SST part ends as usual with the bit still 0.
TEST(Flash29fChipTest, ZeroToOneSetsTheTimeLimitFlagOnTheAmdKind) {
    for (const char* part : {"AM29F040", "SST39SF040"}) {
        auto chip = FlashPart(part);
        Socket s(chip);
        s.Set(3, 0xC4);
        chip.Contents()[0x10] = 0x0F;
        Unlock(s, 0x5555, 0x2AAA, 0xA0);
        FlashWrite(s, 0x10, 0xF0);
        s.Wait(1'000'000);
        const bool amd = std::string(part) == "AM29F040";
        EXPECT_EQ(chip.Busy(s.lines.nowNs), amd) << part;
        EXPECT_EQ((FlashRead(s, 0x10) & 0x20) != 0, amd) << part;
        FlashWrite(s, 0, 0xF0);
        EXPECT_FALSE(chip.Busy(s.lines.nowNs)) << part;
        EXPECT_EQ(FlashRead(s, 0x10), 0x00) << part;
    }
}

// Pins 1 and 27 of the 28-pin socket: the AT29C256 has WE on pin 1
// (register 1 bit 7) and A14 on pin 27 (bit 6); the 28C256 the other way
// round. A write cycle in one part's wiring is no write to the other.
TEST(PageWriteChipTest, EachPartTakesWritesOnlyOnItsOwnWritePin) {
    for (const auto kind :
         {sim::PageWriteChip::Kind::X28C256, sim::PageWriteChip::Kind::AT29C256}) {
        sim::PageWriteChip chip(kind);
        Socket s(chip);
        const int own = kind == sim::PageWriteChip::Kind::X28C256 ? 0x40 : 0x80;
        const int other = own ^ 0xC0;
        for (const int we : {other, own}) {
            s.Set(1, 0xC0);
            s.Set(2, 0x10);
            s.Set(4, we == own ? 0x5A : 0x33);
            s.Set(3, 0x02);
            s.Set(1, 0xC0 & ~we);
            s.Set(1, 0xC0);
            s.Set(3, 0x82);
            s.Wait(20'000'000);
        }
        EXPECT_EQ(chip.WriteCycles(), 1u) << chip.Name();
        EXPECT_EQ(chip.Contents()[0x4010], 0x5A) << chip.Name();
    }
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

// The 28F010 kind on the 32-pin wiring, VPP on pin 1 from register 0 bit 5.
struct Intel28f {
    Intel28f() : chip(*sim::Intel28fChip::FindPart("CAT28F010")), s(chip) { s.Set(3, 0xC4); }
    void Vpp(bool on, std::uint32_t mv = 12500) {
        s.lines.vppMv = mv;
        vpp = on ? 0x20 : 0x00;
        s.Set(0, 0x40 | vpp);
    }
    // A read with VPP left as it is (program and erase verify read at VPP).
    std::uint8_t Read(std::uint32_t address) {
        s.Set(1, (address >> 8) & 0xFF);
        s.Set(2, address & 0xFF);
        s.Set(3, 0x44 | FlashHigh(address));
        s.Set(0, vpp);
        const std::uint8_t value = s.lines.bus;
        s.Set(0, 0x40 | vpp);
        s.Set(3, 0xC4 | FlashHigh(address));
        return value;
    }
    int vpp = 0;
    sim::Intel28fChip chip;
    Socket s;
};

TEST(Intel28fChipTest, CommandsNeedVppAndPulsesTheirFullLength) {
    struct Case {
        const char* name;
        bool vpp;
        std::uint32_t mv;
        std::uint64_t pulseNs;
        std::uint8_t cell;
    };
    const Case cases[] = {
        {"10 us at 12.5 V programs", true, 12500, 10'000, 0x3C},
        {"a long pulse is ended by the stop timer", true, 12500, 5'000'000, 0x3C},
        {"a short pulse does not", true, 12500, 5'000, 0xFF},
        {"VPP low: only reads", false, 12500, 10'000, 0xFF},
        {"21 V is no program voltage", true, 21000, 10'000, 0xFF},
    };
    for (const Case& c : cases) {
        Intel28f p;
        p.Vpp(c.vpp, c.mv);
        FlashWrite(p.s, 0x100, 0x40);
        FlashWrite(p.s, 0x100, 0x3C);
        p.s.Wait(c.pulseNs);
        FlashWrite(p.s, 0x100, 0xC0);
        p.s.Wait(sim::Intel28fChip::kVerifyRecoveryNs);
        EXPECT_EQ(p.Read(0x100), c.cell) << c.name;
        EXPECT_EQ(p.chip.EarlyVerifyReads(), 0u) << c.name;
        EXPECT_EQ(p.chip.IgnoredWrites(), c.vpp && c.mv == 12500 ? 0u : 3u) << c.name;
        EXPECT_EQ(p.chip.OverVoltageCount(), c.mv > 14000 ? 1u : 0u) << c.name;
    }
}

// A verify read sooner than tWHGL after its command shows no valid data,
// for the program verify and the erase verify alike.
TEST(Intel28fChipTest, AVerifyReadBeforeTheRecoveryTimeIsNotTheCell) {
    Intel28f p;
    p.Vpp(true);
    FlashWrite(p.s, 0x100, 0x40);
    FlashWrite(p.s, 0x100, 0x3C);
    p.s.Wait(sim::Intel28fChip::kProgramPulseNs);
    FlashWrite(p.s, 0x100, 0xC0);
    EXPECT_NE(p.Read(0x100), 0x3C);
    EXPECT_GT(p.chip.EarlyVerifyReads(), 0u);
    p.s.Wait(sim::Intel28fChip::kVerifyRecoveryNs);
    EXPECT_EQ(p.Read(0x100), 0x3C);

    Intel28f q;
    q.Vpp(true);
    FlashWrite(q.s, 0, 0x20);
    FlashWrite(q.s, 0, 0x20);
    q.s.Wait(sim::Intel28fChip::kErasePulseNs);
    FlashWrite(q.s, 5, 0xA0);
    EXPECT_NE(q.Read(5), 0xFF);
    EXPECT_GT(q.chip.EarlyVerifyReads(), 0u);
}

TEST(Intel28fChipTest, IdentifierAndEraseWithoutProgrammingFirstOverErases) {
    Intel28f p;
    p.Vpp(true);
    FlashWrite(p.s, 0, 0x90);
    EXPECT_EQ(p.Read(0), 0x31);
    EXPECT_EQ(p.Read(1), 0xB4);
    p.chip.Contents()[5] = 0x12;
    FlashWrite(p.s, 0, 0x20);
    FlashWrite(p.s, 0, 0x20);
    p.s.Wait(sim::Intel28fChip::kErasePulseNs);
    FlashWrite(p.s, 5, 0xA0);
    p.s.Wait(sim::Intel28fChip::kVerifyRecoveryNs);
    EXPECT_EQ(p.Read(5), 0xFF) << "erase verify of the byte";
    EXPECT_EQ(p.chip.OverErased(), p.chip.Contents().size()) << "no byte was at 00h";
    FlashWrite(p.s, 0, 0x00);
    p.Vpp(false);
    EXPECT_EQ(FlashRead(p.s, 5), 0xFF);
}

}  // namespace
}  // namespace voltrix
