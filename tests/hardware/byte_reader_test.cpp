/*
 * Pins down how status port reads become a data byte on board models 4, 5 and 6. A scripted port
 * hands out chosen status values and logs each access, so a test can compare both the decoded
 * DataByte and the exact order of control writes and status reads. UseBoard builds the tables and
 * makes a model current before the reader runs, because the decoding depends on both. The tables
 * themselves are checked first, then the two-read, one-read and read-back paths that use them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "hardware/board_registers.h"
#include "hardware_fixture.h"

namespace voltrix {
namespace {

using Access = test::RecordingPort::Access;

// Answers status reads from a queue, recording everything like RecordingPort.
class ScriptedStatusPort : public test::RecordingPort {
  public:
    // Once the queue is empty a read gives 0xFF, so a surplus read does not stop the test but
    // shows up as an extra log entry. In the log, false marks a read and true a write.
    std::uint8_t In(std::uint16_t port) override {
        std::uint8_t v = 0xFF;
        if (!statuses.empty()) {
            v = statuses.front();
            statuses.pop_front();
        }
        log.push_back({false, port, v});
        return v;
    }
    std::deque<std::uint8_t> statuses;
};

class ByteReaderTest : public ::testing::Test {
  protected:
    // The port comes first because the program keeps using it, and the references come last
    // because they point into that program.
    ScriptedStatusPort port;
    test::ProgramOn on{port};
    State& s = on.program.s;
    BoardRegisters& board = on.program.regs.board;
    ByteReader& reader = on.program.reader;
};

TEST_F(ByteReaderTest, DecodingTableRows) {
    on.PrepareTables();
    struct Row {
        const char* table;
        const std::array<std::uint8_t, 256>& map;
        int index;
        int value;
    };
    // The model 4 rows show one output bit flipped per index bit, starting from 0x22: index 0x01
    // flips 0x08 and gives 0x2A, index 0x80 flips 0x20 and gives 0x02, and 0xFF flips all eight
    // and gives 0xDD. The nibble rows use index bits 3 to 6 only, so 0x7F and 0xFF both give 15
    // while 0x80 gives 0.
    const Row rows[] = {
        {"Model4ByteMap", board.Model4ByteMap, 0x00, 0x22},
        {"Model4ByteMap", board.Model4ByteMap, 0x01, 0x2A},
        {"Model4ByteMap", board.Model4ByteMap, 0x02, 0x26},
        {"Model4ByteMap", board.Model4ByteMap, 0x04, 0x23},
        {"Model4ByteMap", board.Model4ByteMap, 0x08, 0x20},
        {"Model4ByteMap", board.Model4ByteMap, 0x10, 0xA2},
        {"Model4ByteMap", board.Model4ByteMap, 0x20, 0x62},
        {"Model4ByteMap", board.Model4ByteMap, 0x40, 0x32},
        {"Model4ByteMap", board.Model4ByteMap, 0x80, 0x02},
        {"Model4ByteMap", board.Model4ByteMap, 0xFF, 0xDD},
        {"LowNibbleMap", board.LowNibbleMap, 0x07, 0},
        {"LowNibbleMap", board.LowNibbleMap, 0x08, 1},
        {"LowNibbleMap", board.LowNibbleMap, 0x7F, 15},
        {"LowNibbleMap", board.LowNibbleMap, 0x80, 0},
        {"LowNibbleMap", board.LowNibbleMap, 0xFF, 15},
        {"HighNibbleMap", board.HighNibbleMap, 0x08, 0x10},
        {"HighNibbleMap", board.HighNibbleMap, 0x78, 0xF0},
        {"HighNibbleMap", board.HighNibbleMap, 0xFF, 0xF0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.map[static_cast<std::size_t>(r.index)], r.value)
            << r.table << "[" << r.index << "]";
    // The model-4 map is a permutation: every byte comes out exactly once.
    std::vector<int> seen(256, 0);
    for (auto v : board.Model4ByteMap)
        ++seen[v];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 256);
}

TEST_F(ByteReaderTest, GetNibblesDecodesBothStatusReads) {
    struct Case {
        const char* name;
        int model;
        std::uint8_t s1, s2;
        std::uint8_t byte;
    };
    // For model 4, the upper half of s1 is the low half of the table index and the upper half of
    // s2 the high half: 0x80 and 0x80 make index 0x88, which turns 0x22 into 0x00. For models 5
    // and 6 each read carries a nibble in bits 3 to 6: 0x28 gives 5, 0x50 gives 0xA0, together
    // 0xA5.
    const Case cases[] = {
        {"model 4 only busy bits", 4, 0x80, 0x80, 0x00},
        {"model 4 all data bits", 4, 0x70, 0x70, 0xFF},
        {"model 4 D0 from s1 bit 6", 4, 0xC0, 0x80, 0x01},
        {"model 4 D7 from s2 bit 4", 4, 0x80, 0x90, 0x80},
        {"model 5 low nibble", 5, 0x78, 0x00, 0x0F},
        {"model 5 ignores bits 0..2 and 7", 5, 0x87, 0x87, 0x00},
        {"model 6 high nibble", 6, 0x00, 0x78, 0xF0},
        {"model 6 mixed", 6, 0x28, 0x50, 0xA5},
    };
    for (const auto& c : cases) {
        on.UseBoard(c.model, 0x378);
        // Traffic from the case before would otherwise stand ahead of the four accesses expected.
        port.log.clear();
        port.statuses = {c.s1, c.s2};
        reader.GetNibbles();
        EXPECT_EQ(board.DataByte, c.byte) << c.name;
        // Control values that select the half to be read. Each must be written before its status
        // read, low half first.
        const std::uint8_t low = c.model == 4 ? 0 : 5;
        const std::uint8_t high = c.model == 4 ? 4 : 1;
        const std::vector<Access> expected = {
            {true, 0x37A, low}, {false, 0x379, c.s1}, {true, 0x37A, high}, {false, 0x379, c.s2}};
        EXPECT_EQ(port.log, expected) << c.name;
    }
}

TEST_F(ByteReaderTest, GetNibblesWithoutModelLeavesPortAndByte) {
    on.UseBoard(0, 0x378);
    // An arbitrary non-zero byte, so that a cleared or newly decoded value would be noticed.
    board.DataByte = 0x5C;
    reader.GetNibbles();
    EXPECT_EQ(board.DataByte, 0x5C);
    EXPECT_TRUE(port.log.empty());
}

TEST_F(ByteReaderTest, SerialSampleCarriesTheDataLineInBit7) {
    struct Case {
        const char* name;
        int model;
        std::uint8_t status;
        std::uint8_t byte;
    };
    // One read fills only the high half of the byte. On model 4 the low half of the index stays 0,
    // which is why the results end in 2: index 0x90 gives 0x82 and 0x80 gives 0x02.
    const Case cases[] = {
        {"model 4 line high", 4, 0x90, 0x82},
        {"model 4 line low", 4, 0x80, 0x02},
        {"model 5 line high", 5, 0x40, 0x80},
        {"model 6 full nibble", 6, 0x7F, 0xF0},
    };
    for (const auto& c : cases) {
        on.UseBoard(c.model, 0x278);
        port.log.clear();
        port.statuses = {c.status};
        reader.GetNibbles24CXX();
        EXPECT_EQ(board.DataByte, c.byte) << c.name;
        const std::uint8_t high = c.model == 4 ? 4 : 1;
        const std::vector<Access> expected = {{true, 0x27A, high}, {false, 0x279, c.status}};
        EXPECT_EQ(port.log, expected) << c.name;
    }
}

TEST_F(ByteReaderTest, ReadBackDrivesFFThenReleasesTheBus) {
    on.UseBoard(6, 0x378);
    board.Reg3Value = 0x04;
    board.Reg4Value = 0x12;
    // Each read has bits 3 to 6 set, giving 0x0F and 0xF0, hence the 0xFF expected in DataByte.
    port.statuses = {0x78, 0x78};
    reader.ReadBackByte();
    EXPECT_EQ(board.Reg4Value, 0xFF);
    EXPECT_EQ(board.Reg3Value, 0x44);
    EXPECT_EQ(board.DataByte, 0xFF);
    // Each register write puts the data out first and then pulses the control port: 1, 0, 1 for
    // register 4 and 0x0F, 0x0E, 0x0F for register 3. The second write adds 0x40 to the 0x04
    // already in register 3, and only after it do the two nibble reads follow.
    const std::vector<Access> expected = {
        {true, 0x378, 0xFF}, {true, 0x37A, 0x01},  {true, 0x37A, 0x00}, {true, 0x37A, 0x01},
        {true, 0x378, 0x44}, {true, 0x37A, 0x0F},  {true, 0x37A, 0x0E}, {true, 0x37A, 0x0F},
        {true, 0x37A, 0x05}, {false, 0x379, 0x78}, {true, 0x37A, 0x01}, {false, 0x379, 0x78},
    };
    EXPECT_EQ(port.log, expected);
}

}  // namespace
}  // namespace voltrix
