#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "sim/chip_factory.h"
#include "sim/serial_eeprom_chip.h"
#include "sim/socket_wiring.h"
#include "support/board_program.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

// The SDA level at every rising edge of SCL, and the SDA level left after.
struct EdgeRecorder : sim::SocketObserver {
    void SocketLinesChanged(const sim::SocketLines& lines) override {
        const bool scl = sim::wiring::SclLevel(lines);
        sda = sim::wiring::SdaLevel(lines);
        if (scl && !lastScl)
            bits.push_back(sda ? 1 : 0);
        lastScl = scl;
    }
    std::vector<int> bits;
    bool sda = true;
    bool lastScl = true;
};

struct BusBoard {
    BusBoard() {
        t.Select("Eeprom 24C16 Serial (8 pins)");
        edges.lastScl = sim::wiring::SclLevel(t.board.Lines());
        t.board.SetSocketObserver(&edges);
    }
    ~BusBoard() { t.board.SetSocketObserver(nullptr); }
    test::BoardProgram t;
    EdgeRecorder edges;
};

TEST(SerialBusTest, SendingA5hClocksItsBitsMostSignificantFirstThenTheAcknowledge) {
    BusBoard b;
    b.t.program.serialBus.SendByte24CXX(0xA5);
    // With nothing in the socket SDA floats high on the ninth clock.
    const std::vector<int> expected = {1, 0, 1, 0, 0, 1, 0, 1, 1};
    EXPECT_EQ(b.edges.bits, expected);
    EXPECT_EQ(b.t.program.regs.board.DataByte, 0x80) << "not acknowledged";
}

TEST(SerialBusTest, ReadByteGivesEightClocksAndLeavesSdaReleased) {
    BusBoard b;
    b.t.program.serialBus.ReadByte24CXX();
    EXPECT_EQ(b.edges.bits.size(), 8u);
    EXPECT_TRUE(b.edges.sda);
    EXPECT_EQ(b.t.program.regs.board.DataByte, 0xFF);
}

// Nobody answers: the line is watched without pauses until the bound has
// passed, then the acknowledge clock still comes and the wait says so.
TEST(SerialBusTest, WaitForAnAcknowledgeIsBounded) {
    BusBoard b;
    const std::uint64_t before = b.t.board.Clock().NowNs();
    b.t.program.serialBus.SendByteAck24CXX(0xA0);
    const std::uint64_t took = b.t.board.Clock().NowNs() - before;
    EXPECT_TRUE(b.t.program.serialBus.AckTimedOut());
    EXPECT_EQ(b.edges.bits.size(), 9u);
    EXPECT_TRUE(b.t.platform.sleeps.empty()) << "no millisecond pauses on the bus";
    EXPECT_GE(took, SerialBus::kAckTimeoutNs);
    EXPECT_LT(took, SerialBus::kAckTimeoutNs + 1'000'000);
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

// The bus times are kept on the clock, not by the port's own speed: on a
// fast PCIe port card, a legacy port and a slow one the part sees no time
// below its standard-mode minimum in a program, a verify and a read.
TEST(SerialBusTimingTest, EveryPortSpeedKeepsTheStandardModeTimes) {
    struct Case {
        const char* name;
        std::uint64_t accessNs;
    };
    const Case cases[] = {{"fast port", 100}, {"legacy port", 1000}, {"slow port", 3000}};
    for (const Case& c : cases) {
        test::BoardProgram t;
        t.board.SetAccessNs(c.accessNs);
        t.Insert("24C16");
        auto* chip = dynamic_cast<sim::SerialEepromChip*>(t.board.Chip());
        ASSERT_NE(chip, nullptr);
        t.Select("Eeprom 24C16 Serial (8 pins)");
        const auto bytes = test::RandomBytes(2048, 21);
        t.LoadCode(bytes);
        t.program.form.VerifyAfterProgramming.Value = 1;
        t.program.deviceCommands.Program_button_Click();
        EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << c.name;
        t.program.deviceCommands.Read_button_Click();
        EXPECT_EQ(chip->Contents(), bytes) << c.name;
        EXPECT_EQ(chip->Statistics().ShortTimes(), 0u) << c.name << ": " << chip->TimingWarning();
    }
}

// A whole 24C16 written in virtual time: the datasheet bound is every
// byte's nine clocks at 100 kHz (select, word address and sixteen data
// bytes a page) plus one write cycle a page. Polling without pauses starts
// each page within one probe of the last one's write cycle. Each edge is
// counted from the return of the write that made it, so every clock also
// carries some of its writes' port accesses on top of the bound.
TEST(SerialBusTimingTest, A24C16ProgramStaysNearItsDatasheetBound) {
    test::BoardProgram t;
    t.Insert("24C16");
    t.Select("Eeprom 24C16 Serial (8 pins)");
    t.LoadCode(test::RandomBytes(2048, 22));
    const std::uint64_t before = t.board.Clock().NowNs();
    t.program.serial.Program24CXX();
    const auto took = static_cast<double>(t.board.Clock().NowNs() - before);
    ASSERT_EQ(t.program.progress.ProgramFailed(), 0);
    const double pages = 2048.0 / 16;
    const double bound = pages * (18 * 9 * 10'000.0 + sim::SerialEepromChip::kWriteCycleNs);
    EXPECT_LE(took, 1.3 * bound) << took / 1e9 << " s against " << bound / 1e9 << " s";
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

// The board search at start-up, a search later and the selection of a
// serial row never give a 24Cxx in the socket a start or a stop condition:
// its first message is the first transfer's. Nor does a search after a
// program, which leaves register 4 at 00h (a real board keeps its latches
// from one run to the next).
TEST(SerialBusTimingTest, BoardSearchAndResetGiveThePartNoMessage) {
    for (const int model : {4, 5, 6}) {
        sim::VirtualBoard board(model, 0x378);
        std::string error;
        board.Insert(sim::MakeChip("24C16", {}, error));
        auto* chip = dynamic_cast<sim::SerialEepromChip*>(board.Chip());
        ASSERT_NE(chip, nullptr) << error;
        test::TempFolder folder;
        test::BoardPlatform platform;
        platform.board = &board;
        platform.programDirectory = folder.path().string();
        Program program(platform, board);
        program.Start();
        ASSERT_EQ(program.s.HardwareModel, model);
        program.hardwarePanel.TestHardware_button_Click();
        for (std::size_t i = 0; i < program.form.Device.List.size(); ++i)
            if (program.form.Device.List[i].rfind("Eeprom 24C16", 0) == 0)
                program.form.Device.SetListIndex(static_cast<int>(i));
        program.regs.Reset();
        EXPECT_EQ(chip->Statistics().starts, 0u) << "model " << model;
        EXPECT_EQ(chip->Statistics().stops, 0u) << "model " << model;

        program.buffers.CodeLength = 16;
        program.serial.Program24CXX();
        ASSERT_EQ(program.progress.ProgramFailed(), 0) << "model " << model;
        program.regs.Reset();
        const std::uint64_t starts = chip->Statistics().starts;
        const std::uint64_t stops = chip->Statistics().stops;
        program.hardwarePanel.TestHardware_button_Click();
        program.regs.Reset();
        EXPECT_EQ(chip->Statistics().starts, starts) << "model " << model << " after a program";
        EXPECT_EQ(chip->Statistics().stops, stops) << "model " << model << " after a program";
    }
}

}  // namespace
}  // namespace voltrix
