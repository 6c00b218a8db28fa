#include "sim/virtual_board.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program.h"
#include "sim/test_memory.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace voltrix::sim {
namespace {

// A chip that drives a fixed pattern whenever it is in the socket.
class FixedChip : public SocketChip {
  public:
    FixedChip(std::uint8_t mask, std::uint8_t value) : drive_{mask, value} {}
    std::string Name() const override { return "fixed"; }
    BusDrive Drive(const SocketLines&) const override { return drive_; }
    void LinesChanged(const SocketLines& lines) override { seen.push_back(lines); }
    std::vector<std::uint8_t>& Contents() override { return contents_; }

    std::vector<SocketLines> seen;

  private:
    BusDrive drive_;
    std::vector<std::uint8_t> contents_;
};

struct Codes {
    std::uint8_t idle, strobe;
};
// The control codes that load registers 0..4, for model 4 and models 5/6.
constexpr Codes kModel4Codes[5] = {
    {0x0A, 0x0B}, {0x02, 0x03}, {0x08, 0x09}, {0x00, 0x01}, {0x0E, 0x0F}};
constexpr Codes kModel56Codes[5] = {
    {0x05, 0x04}, {0x0D, 0x0C}, {0x07, 0x06}, {0x0F, 0x0E}, {0x01, 0x00}};

const Codes* CodesOf(int model) {
    return model == 4 ? kModel4Codes : kModel56Codes;
}

// The program's register write: data, idle, strobe, idle.
void WriteRegister(VirtualBoard& board, int model, int reg, std::uint8_t value,
                   std::uint16_t base = 0x378) {
    const Codes codes = CodesOf(model)[reg];
    board.Out(base, value);
    board.Out(static_cast<std::uint16_t>(base + 2), codes.idle);
    board.Out(static_cast<std::uint16_t>(base + 2), codes.strobe);
    board.Out(static_cast<std::uint16_t>(base + 2), codes.idle);
}

// The program's byte read: the two nibble selects and status reads, decoded
// as the program decodes them.
std::uint8_t ReadByte(VirtualBoard& board, int model, std::uint16_t base = 0x378) {
    const std::uint8_t low = model == 4 ? 0 : 5;
    const std::uint8_t high = model == 4 ? 4 : 1;
    board.Out(static_cast<std::uint16_t>(base + 2), low);
    const unsigned s1 = board.In(static_cast<std::uint16_t>(base + 1));
    board.Out(static_cast<std::uint16_t>(base + 2), high);
    const unsigned s2 = board.In(static_cast<std::uint16_t>(base + 1));
    auto nibble = [model](unsigned s) {
        if (model != 4)
            return (s >> 3) & 0xFu;
        return ((s >> 6) & 1u) | ((~s >> 7) & 1u) << 1 | ((s >> 5) & 1u) << 2 |
               ((s >> 4) & 1u) << 3;
    };
    return static_cast<std::uint8_t>(nibble(s1) | nibble(s2) << 4);
}

class EveryModel : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Models, EveryModel, ::testing::Values(4, 5, 6));

TEST_P(EveryModel, RegisterWriteLoadsOnlyItsLatch) {
    const int model = GetParam();
    for (int reg = 0; reg < 5; ++reg) {
        VirtualBoard board(model);
        // The control port powers up at 0Ch, which leaves register 1 open on
        // models 5 and 6; start from an idle code.
        board.Out(0x37A, CodesOf(model)[0].idle);
        const auto before = board.Lines().reg;
        WriteRegister(board, model, reg, 0x5A);
        for (int other = 0; other < 5; ++other) {
            const std::uint8_t expected =
                other == reg ? 0x5A : before[static_cast<std::size_t>(other)];
            EXPECT_EQ(board.Latch(other), expected)
                << "model " << model << " write reg" << reg << ", latch " << other;
        }
    }
}

TEST_P(EveryModel, OpenLatchFollowsDataAndClosedLatchHolds) {
    const int model = GetParam();
    VirtualBoard board(model);
    const Codes codes = CodesOf(model)[2];
    board.Out(0x37A, codes.strobe);
    board.Out(0x378, 0x11);
    board.Out(0x378, 0x22);
    EXPECT_EQ(board.Latch(2), 0x22) << "model " << model;
    board.Out(0x37A, codes.idle);
    board.Out(0x378, 0x33);
    EXPECT_EQ(board.Latch(2), 0x22) << "model " << model;
}

TEST_P(EveryModel, PowersUpIdle) {
    VirtualBoard board(GetParam());
    EXPECT_EQ(board.Latch(0) & 0xC0, 0x40) << "output enable off, no programming voltage";
    EXPECT_EQ(board.Latch(3) & 0xC0, 0xC0) << "chip disabled, register 4 off the bus";
    EXPECT_EQ(board.Lines().bus, 0xFF);
}

TEST_P(EveryModel, StatusCarriesBothNibblesOfTheBusInTheModelsBitOrder) {
    const int model = GetParam();
    for (const int value :
         {0x00, 0xFF, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x5A, 0xC3}) {
        VirtualBoard board(model);
        WriteRegister(board, model, 4, static_cast<std::uint8_t>(value));
        WriteRegister(board, model, 3, 0x80);  // register 4 onto the bus
        EXPECT_EQ(ReadByte(board, model), value) << "model " << model << " value " << int(value);
    }
}

TEST_P(EveryModel, ReadsTheTestMemoryWhenSelectedAndOutputEnabled) {
    const int model = GetParam();
    VirtualBoard board(model);
    auto memory = std::make_unique<TestMemory>();
    memory->Contents()[0x1234] = 0xA5;
    board.Insert(std::move(memory));
    WriteRegister(board, model, 1, 0x12);
    WriteRegister(board, model, 2, 0x34);
    EXPECT_EQ(ReadByte(board, model), 0xFF) << "model " << model << ": chip and outputs disabled";
    WriteRegister(board, model, 3, 0x40);  // chip enabled, register 4 off
    EXPECT_EQ(ReadByte(board, model), 0xFF) << "model " << model << ": outputs disabled";
    WriteRegister(board, model, 0, 0x00);  // output enable on
    EXPECT_EQ(ReadByte(board, model), 0xA5) << "model " << model;
    WriteRegister(board, model, 0, 0x80);  // programming voltage on pin 24 overrides OE
    EXPECT_EQ(ReadByte(board, model), 0xFF) << "model " << model << ": OE pin at VPP";
}

TEST(VirtualBoardMarker, Model6PullsDataLine4LowOnlyWhenNothingDrivesIt) {
    struct Case {
        const char* name;
        int model;
        std::uint8_t reg3;
        bool chip;  // a chip drives D4 high
        std::uint8_t bus;
    };
    const Case cases[] = {
        {"model 6, marker bit set", 6, 0x60, false, 0xEF},
        {"model 6, marker bit clear", 6, 0x40, false, 0xFF},
        {"model 5, marker bit set", 5, 0x60, false, 0xFF},
        {"model 6, chip drives D4", 6, 0x60, true, 0xFF},
        {"model 6, register 4 drives", 6, 0x20, false, 0x00},
    };
    for (const auto& c : cases) {
        VirtualBoard board(c.model);
        WriteRegister(board, c.model, 4, 0x00);
        if (c.chip)
            board.Insert(std::make_unique<FixedChip>(0x10, 0x10));
        WriteRegister(board, c.model, 3, c.reg3);
        EXPECT_EQ(board.Lines().bus, c.bus) << c.name;
    }
}

TEST(VirtualBoardBus, ContentionIsCountedOncePerEpisodeAndLowWins) {
    VirtualBoard board(6);
    auto chip = std::make_unique<FixedChip>(0xFF, 0x0F);
    FixedChip* raw = chip.get();
    board.Insert(std::move(chip));
    WriteRegister(board, 6, 3, 0xC0);
    EXPECT_EQ(board.Lines().bus, 0x0F) << "chip alone drives";
    WriteRegister(board, 6, 4, 0x0F);
    WriteRegister(board, 6, 3, 0x80);
    EXPECT_EQ(board.ContentionCount(), 0u) << "same levels are no contention";
    WriteRegister(board, 6, 4, 0xF0);
    EXPECT_EQ(board.Lines().bus, 0x00);
    EXPECT_EQ(board.ContentionCount(), 1u);
    ReadByte(board, 6);
    WriteRegister(board, 6, 2, 0x01);
    EXPECT_EQ(board.ContentionCount(), 1u) << "the same episode goes on";
    WriteRegister(board, 6, 3, 0xC0);
    WriteRegister(board, 6, 3, 0x80);
    EXPECT_EQ(board.ContentionCount(), 2u) << "a new episode";
    ASSERT_FALSE(raw->seen.empty());
    EXPECT_EQ(raw->seen.back().reg[3], 0x80);
}

TEST(VirtualBoardPorts, PortsWithoutABoardReadAsUnconnected) {
    VirtualBoard board(5, 0x278);
    for (const std::uint16_t base : {std::uint16_t{0x378}, std::uint16_t{0x3BC}}) {
        board.Out(base, 0x5A);
        board.Out(static_cast<std::uint16_t>(base + 2), 0x06);
        EXPECT_EQ(board.In(base), 0x5A) << std::hex << base;
        EXPECT_EQ(board.In(static_cast<std::uint16_t>(base + 1)), 0x7F) << std::hex << base;
        board.Out(base, 0x00);
        EXPECT_EQ(board.In(static_cast<std::uint16_t>(base + 1)), 0x7F) << std::hex << base;
    }
    EXPECT_EQ(board.In(0x3F8), 0xFF) << "no device outside the parallel ports";
    EXPECT_EQ(board.Latch(4), 0xFF) << "the board on 278h saw none of it";
}

TEST(VirtualBoardPorts, SecondBoardOnlyOnAFreeStandardPort) {
    VirtualBoard board(5, 0x278);
    EXPECT_FALSE(board.AddBoard(6, 0x278));
    EXPECT_FALSE(board.AddBoard(6, 0x300));
    EXPECT_FALSE(board.AddBoard(7, 0x3BC));
    EXPECT_TRUE(board.AddBoard(6, 0x3BC));
    EXPECT_FALSE(board.AddBoard(4, 0x378)) << "two boards at most";
}

class CountingObserver : public PortObserver {
  public:
    void PortAccessed(bool write, std::uint16_t port, std::uint8_t value,
                      std::uint64_t nowNs) override {
        log.push_back({write, port, value, nowNs});
    }
    struct Entry {
        bool write;
        std::uint16_t port;
        std::uint8_t value;
        std::uint64_t nowNs;
    };
    std::vector<Entry> log;
};

TEST(VirtualBoardClock, EveryAccessIsCountedTimedAndObserved) {
    VirtualBoard board(6);
    CountingObserver observer;
    board.SetPortObserver(&observer);
    board.SetAccessNs(500);
    board.Out(0x378, 0x12);
    const std::uint8_t status = board.In(0x379);
    board.AdvanceMs(3);
    board.SetPortObserver(nullptr);
    board.In(0x379);
    EXPECT_EQ(board.AccessCount(), 3u);
    EXPECT_EQ(board.Clock().NowNs(), 3u * 500u + 3000000u);
    ASSERT_EQ(observer.log.size(), 2u);
    EXPECT_TRUE(observer.log[0].write);
    EXPECT_EQ(observer.log[0].value, 0x12);
    EXPECT_FALSE(observer.log[1].write);
    EXPECT_EQ(observer.log[1].port, 0x379);
    EXPECT_EQ(observer.log[1].value, status);
    EXPECT_EQ(observer.log[1].nowNs, 1000u);
}

// The program's own search, on the board alone on each port and on two ports.
TEST(VirtualBoardDetection, ProgramFindsEachModelOnEachPort) {
    struct Case {
        int model;
        std::uint16_t base;
        int secondModel;  // 0 = one board
        std::uint16_t secondBase;
        int foundModel;
        std::uint16_t foundPort;
    };
    std::vector<Case> cases;
    for (int model : {4, 5, 6})
        for (std::uint16_t base :
             {std::uint16_t{0x378}, std::uint16_t{0x278}, std::uint16_t{0x3BC}})
            cases.push_back({model, base, 0, 0, model, base});
    cases.push_back({5, 0x278, 6, 0x3BC, 6, 0x3BC});  // the last answering port wins
    cases.push_back({4, 0x3BC, 6, 0x278, 4, 0x3BC});
    for (const auto& c : cases) {
        const std::string name =
            "model " + std::to_string(c.model) + " at " + std::to_string(c.base) +
            (c.secondModel ? " plus model " + std::to_string(c.secondModel) : "");
        const test::TempFolder folder;
        VirtualBoard board(c.model, c.base);
        if (c.secondModel) {
            ASSERT_TRUE(board.AddBoard(c.secondModel, c.secondBase));
        }
        test::FakePlatform platform;
        platform.programDirectory = folder.path().string();
        Program program(platform, board);
        program.Start();
        EXPECT_EQ(program.s.HardwareModel, c.foundModel) << name;
        EXPECT_EQ(program.s.FoundPort, c.foundPort) << name;
        EXPECT_EQ(program.s.PortBase, c.foundPort) << name;
    }
}

}  // namespace
}  // namespace voltrix::sim
