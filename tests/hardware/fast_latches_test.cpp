#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "hardware/fast_latches.h"
#include "hardware_fixture.h"

namespace voltrix {
namespace {

using Access = test::RecordingPort::Access;

Access W(std::uint16_t port, std::uint8_t value) {
    return {true, port, value};
}
Access R(std::uint16_t port, std::uint8_t value) {
    return {false, port, value};
}

// Answers status reads from a queue, recording everything.
class ScriptedStatusPort : public test::RecordingPort {
  public:
    std::uint8_t In(std::uint16_t p) override {
        std::uint8_t v = 0xFF;
        if (!status.empty()) {
            v = status.front();
            status.pop_front();
        }
        log.push_back({false, p, v});
        return v;
    }
    std::deque<std::uint8_t> status;
};

class FastLatchesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        on.UseBoard(6, 0x378);
        fast.Forget();
        port.log.clear();
    }
    ScriptedStatusPort port;
    test::ProgramOn on{port};
    FastLatches& fast = on.program.fastLatches;
    BoardRegisters& board = on.program.regs.board;
};

// The first load after Forget() closes the latch's code before the data
// port changes; after that each access is written only when the port does
// not already hold it, and a latch holding the value is not loaded at all.
TEST_F(FastLatchesTest, LoadsWriteOnlyTheAccessesThatChangeAPort) {
    struct Step {
        const char* what;
        int reg;
        std::uint8_t value;
        std::vector<Access> accesses;
    };
    const Step steps[] = {
        {"first load", 2, 0x5A, {W(0x37A, 0x07), W(0x378, 0x5A), W(0x37A, 0x06), W(0x37A, 0x07)}},
        {"the same value again", 2, 0x5A, {}},
        {"the same register", 2, 0x5B, {W(0x378, 0x5B), W(0x37A, 0x06), W(0x37A, 0x07)}},
        {"another register, same data", 1, 0x5B, {W(0x37A, 0x0C), W(0x37A, 0x0D)}},
        {"another register", 4, 0xA5, {W(0x378, 0xA5), W(0x37A, 0x00), W(0x37A, 0x01)}},
    };
    for (const Step& step : steps) {
        port.log.clear();
        fast.Load(step.reg, step.value);
        EXPECT_EQ(port.log, step.accesses) << step.what;
        EXPECT_EQ(fast.Latch(step.reg), step.value) << step.what << ": the shadow follows";
    }
    EXPECT_EQ(board.Reg2Value, 0x5B);
    EXPECT_EQ(board.Reg1Value, 0x5B);
    EXPECT_EQ(board.Reg4Value, 0xA5);
}

// After an exact register write the latch, the data and the control port
// are known again: the same value is not loaded twice.
TEST_F(FastLatchesTest, ResyncTakesAnExactWriteAsKnown) {
    board.Reg0Value = 0x48;
    on.program.regs.SetReg0();
    fast.Resync(0);
    port.log.clear();
    fast.Load(0, 0x48);
    EXPECT_TRUE(port.log.empty());
    fast.Load(3, 0x48);
    EXPECT_EQ(port.log, (std::vector<Access>{W(0x37A, 0x0E), W(0x37A, 0x0F)}));
}

// A load asked to come a time after the last edge writes its data first,
// waits what the accesses in between did not cover, then strobes.
TEST_F(FastLatchesTest, LoadAfterWaitsFromTheLastEdgeBeforeItsStrobe) {
    fast.Load(3, 0x80);
    const std::uint64_t edge = on.platform.clockNs;
    port.log.clear();
    fast.LoadAfter(3, 0x00, 100'000);
    ASSERT_EQ(port.log.size(), 3u);
    EXPECT_EQ(port.log[0], W(0x378, 0x00));
    EXPECT_EQ(on.platform.clockNs - edge, 100'000u);
    // Nothing to wait once the time has passed.
    on.platform.clockNs += 5'000;
    const std::uint64_t before = on.platform.clockNs;
    fast.LoadAfter(3, 0x80, 1'000);
    EXPECT_EQ(on.platform.clockNs, before);
}

// A read takes the nibble the control port already selects first and
// decodes as the exact byte read does, on both status wirings.
TEST_F(FastLatchesTest, ReadStartsWithTheSelectedNibbleAndDecodesAsTheExactRead) {
    struct Case {
        int model;
        std::uint8_t low, high;  // status for the low and the high nibble
        std::uint8_t byte;
    };
    const Case cases[] = {{6, 0x78, 0x00, 0x0F},
                          {6, 0x00, 0x78, 0xF0},
                          {5, 0x50, 0x28, 0x5A},
                          {4, 0x70, 0x70, 0xFF},
                          {4, 0x80, 0x80, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        on.UseBoard(c.model, 0x378);
        fast.Forget();
        const auto lowSelect = static_cast<std::uint8_t>(board.NibbleSelectLow);
        const auto highSelect = static_cast<std::uint8_t>(board.NibbleSelectHigh);
        port.log.clear();
        port.status = {c.low, c.high};
        EXPECT_EQ(fast.Read(), c.byte);
        EXPECT_EQ(port.log, (std::vector<Access>{W(0x37A, lowSelect), R(0x379, c.low),
                                                 W(0x37A, highSelect), R(0x379, c.high)}));
        // The control port is left at the high nibble: the next read starts there.
        port.log.clear();
        port.status = {c.high, c.low};
        EXPECT_EQ(fast.Read(), c.byte);
        EXPECT_EQ(port.log,
                  (std::vector<Access>{R(0x379, c.high), W(0x37A, lowSelect), R(0x379, c.low)}));
    }
}

}  // namespace
}  // namespace voltrix
