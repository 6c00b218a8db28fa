#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/serial_eeprom_chip.h"
#include "support/board_program.h"

// The virtual 24Cxx parts against their datasheets, driven over the bus
// primitives one transfer at a time.
namespace voltrix {
namespace {

struct PartBoard {
    explicit PartBoard(const std::string& part) {
        t.Insert(part);
        chip = dynamic_cast<sim::SerialEepromChip*>(t.board.Chip());
        // Any serial row puts the bus lines where the routines expect them.
        t.Select("Eeprom 24C16 Serial (8 pins)");
    }
    // Start and a select byte; true when the part acknowledged it.
    bool Select(std::uint8_t select) {
        bus().Start24CXX();
        bus().SendByte24CXX(select);
        return t.program.regs.board.DataByte == 0x00;
    }
    void Send(std::uint8_t byte) { bus().SendByte24CXX(byte); }
    // A write of bytes at address; the part's own addressing scheme.
    void Write(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
        const bool twoBytes = chip->Contents().size() > 2048;
        const auto select =
            static_cast<std::uint8_t>(twoBytes ? 0xA0 : 0xA0 | ((address >> 7) & 0x0E));
        ASSERT_TRUE(Select(select));
        if (twoBytes)
            Send(static_cast<std::uint8_t>(address >> 8));
        Send(static_cast<std::uint8_t>(address));
        for (std::uint8_t b : bytes)
            Send(b);
        bus().Stop24CXX();
    }
    SerialBus& bus() { return t.program.serialBus; }

    test::BoardProgram t;
    sim::SerialEepromChip* chip = nullptr;
};

// Which of the eight select bytes A0h..AEh (writing) each part answers: the
// device bits are the A2..A0 pins, tied low in the socket, except where a
// part uses them as block bits of its array.
TEST(SerialEepromChipTest, AnswersOnlyTheSelectBytesOfItsPinsAndBlocks) {
    struct Case {
        const char* part;
        unsigned answered;  // bit n: select A0h + 2n is acknowledged
    };
    const Case cases[] = {
        {"24C01", 0x01}, {"24C02", 0x01}, {"24C04", 0x03},  {"24C08", 0x0F},  {"24C16", 0xFF},
        {"24C32", 0x01}, {"24C64", 0x01}, {"24C128", 0x01}, {"24C256", 0x01}, {"24C512", 0x01},
    };
    for (const Case& c : cases) {
        PartBoard b(c.part);
        ASSERT_NE(b.chip, nullptr) << c.part;
        unsigned answered = 0;
        for (unsigned n = 0; n < 8; ++n) {
            if (b.Select(static_cast<std::uint8_t>(0xA0 + 2 * n)))
                answered |= 1u << n;
            b.bus().Stop24CXX();
        }
        EXPECT_EQ(answered, c.answered) << c.part;
        // Other device types never answer.
        EXPECT_FALSE(b.Select(0xB0)) << c.part;
        b.bus().Stop24CXX();
    }
}

// A write longer than the rest of its page wraps to the page's start; the
// part is busy for its write cycle and then answers again.
TEST(SerialEepromChipTest, PageWritesWrapAndTheWriteCycleIsBusy) {
    struct Case {
        const char* part;
        std::uint32_t page;  // datasheet page
        std::uint32_t address;
    };
    const Case cases[] = {
        {"24C01", 8, 0x40},      {"24C02", 8, 0xF8},     {"24C04", 16, 0x1F0},
        {"24C08", 16, 0x3F0},    {"24C16", 16, 0x700},   {"24C32", 32, 0xFE0},
        {"24C64", 32, 0x1000},   {"24C128", 64, 0x3FC0}, {"24C256", 64, 0x4000},
        {"24C512", 128, 0xFF80},
    };
    for (const Case& c : cases) {
        PartBoard b(c.part);
        std::vector<std::uint8_t> bytes(c.page + 2);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i + 1);
        // Start two bytes into the page: the last four bytes wrap.
        b.Write(c.address + 2, bytes);
        const auto& cells = b.chip->Contents();
        EXPECT_EQ(cells[c.address], bytes[c.page - 2]) << c.part;
        EXPECT_EQ(cells[c.address + 3], bytes[c.page + 1]) << c.part;
        EXPECT_EQ(cells[c.address + 4], bytes[2]) << c.part << ": bytes 3.. stay in place";
        EXPECT_EQ(cells[c.address + c.page - 1], bytes[c.page - 3]) << c.part;
        EXPECT_EQ(cells[(c.address + c.page) % cells.size()], 0xFF) << c.part << ": next page";
        EXPECT_EQ(b.chip->Statistics().wrappedPages, 1u) << c.part;

        EXPECT_FALSE(b.Select(0xA0)) << c.part << ": busy right after the stop";
        b.t.board.AdvanceMs(5);
        EXPECT_TRUE(b.Select(0xA0)) << c.part << ": ready after tWR";
        b.bus().Stop24CXX();
    }
}

// Bit-banged with nothing but the register writes, SCL stays low for only
// one register write (4 us against tLOW 4.7 us) before each of the eight
// rises: the part counts each, and says so in its warning.
TEST(SerialEepromChipTest, CountsBusTimesBelowTheStandardModeMinimums) {
    PartBoard b("24C16");
    ASSERT_TRUE(b.Select(0xA0));
    EXPECT_EQ(b.chip->Statistics().ShortTimes(), 0u) << b.chip->TimingWarning();
    for (int bit = 0; bit < 8; ++bit) {
        b.t.program.addr.CEOFF();
        b.t.program.addr.CEON();
    }
    b.bus().Stop24CXX();
    const auto& st = b.chip->Statistics();
    const auto low = static_cast<int>(sim::SerialEepromChip::BusTime::Low);
    EXPECT_EQ(st.shortTimes[low], 8u) << b.chip->TimingWarning();
    EXPECT_EQ(st.ShortTimes(), 8u) << b.chip->TimingWarning();
    EXPECT_NE(b.chip->TimingWarning().find("SCL low 8"), std::string::npos)
        << b.chip->TimingWarning();

    // A start at once after a stop leaves no bus free time.
    PartBoard c("24C16");
    c.bus().Stop24CXX();
    c.t.program.regs.board.Reg4Value = 0x80;
    c.t.program.regs.SetReg4();
    c.t.program.addr.CEOFF();
    c.t.program.regs.board.Reg4Value = 0x00;
    c.t.program.regs.SetReg4();
    const auto free = static_cast<int>(sim::SerialEepromChip::BusTime::BusFree);
    EXPECT_EQ(c.chip->Statistics().shortTimes[free], 0u) << "SCL low after the stop";
    c.t.program.regs.board.Reg4Value = 0x80;
    c.t.program.regs.SetReg4();  // a stop
    c.t.program.regs.board.Reg4Value = 0x00;
    c.t.program.regs.SetReg4();  // and a start 4 us later
    EXPECT_EQ(c.chip->Statistics().shortTimes[free], 1u) << c.chip->TimingWarning();
}

}  // namespace
}  // namespace voltrix
