#include <gtest/gtest.h>

#include <vector>

#include "sim/socket_wiring.h"
#include "support/board_program.h"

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
    b.t.program.s.ProgramByte = 0xA5;
    b.t.program.serialBus.SendByte24CXX();
    // With nothing in the socket SDA floats high on the ninth clock.
    const std::vector<int> expected = {1, 0, 1, 0, 0, 1, 0, 1, 1};
    EXPECT_EQ(b.edges.bits, expected);
    EXPECT_EQ(b.t.program.s.DataByte, 0x80) << "not acknowledged";
}

TEST(SerialBusTest, ReadByteGivesEightClocksAndLeavesSdaReleased) {
    BusBoard b;
    b.t.program.serialBus.ReadByte24CXX();
    EXPECT_EQ(b.edges.bits.size(), 8u);
    EXPECT_TRUE(b.edges.sda);
    EXPECT_EQ(b.t.program.s.DataByte, 0xFF);
}

// Nobody answers: the line is watched without pauses until the bound has
// passed, then the acknowledge clock still comes and the wait says so.
TEST(SerialBusTest, WaitForAnAcknowledgeIsBounded) {
    BusBoard b;
    b.t.program.s.ProgramByte = 0xA0;
    const std::uint64_t before = b.t.board.Clock().NowNs();
    b.t.program.serialBus.SendByteAck24CXX();
    const std::uint64_t took = b.t.board.Clock().NowNs() - before;
    EXPECT_TRUE(b.t.program.serialBus.AckTimedOut());
    EXPECT_EQ(b.edges.bits.size(), 9u);
    EXPECT_TRUE(b.t.platform.sleeps.empty()) << "no millisecond pauses on the bus";
    EXPECT_GE(took, SerialBus::kAckTimeoutNs);
    EXPECT_LT(took, SerialBus::kAckTimeoutNs + 1'000'000);
}

}  // namespace
}  // namespace voltrix
