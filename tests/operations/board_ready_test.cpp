#include "operations/board_ready.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/selection_state.h"
#include "base/state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

// Every socket-line change the board check makes.
class LineWatch : public sim::SocketObserver {
  public:
    void SocketLinesChanged(const sim::SocketLines& lines) override { seen.push_back(lines); }
    std::vector<sim::SocketLines> seen;
};

struct ReadyCase {
    const char* name;
    int boardModel;      // the board on 378h
    const char* chip;    // in its socket; "" = empty
    const char* device;  // selected
    bool forceModel4;    // the operator forces model 4
    int portOption;      // -1 = as found; else the port option ticked (1 = 278h)
    bool answers;
};

const ReadyCase kCases[] = {
    {"model 6, 27C256", 6, "27C256", "Eprom 27C256", false, -1, true},
    {"model 5, empty socket", 5, "", "Eprom 27C256", false, -1, true},
    {"model 4, 2764", 4, "2764", "Eprom 2764", false, -1, true},
    {"model 6, 24C16", 6, "24C16", "Eeprom 24C16 Serial (8 pins)", false, -1, true},
    {"model 6, X28C256", 6, "X28C256", "Eeprom XICOR X28C256", false, -1, true},
    {"model 4 forced on a model 6", 6, "27C256", "Eprom 27C256", true, -1, false},
    {"port moved to 278h", 6, "27C256", "Eprom 27C256", false, 1, false},
};

struct Command {
    const char* name;
    std::function<void(Program&)> click;
};
const Command kCommands[] = {
    {"Read", [](Program& p) { p.deviceCommands.Read_button_Click(); }},
    {"Blank Chk", [](Program& p) { p.deviceCommands.Blank_button_Click(); }},
    {"Verify", [](Program& p) { p.deviceCommands.Verify_button_Click(); }},
    {"Program", [](Program& p) { p.deviceCommands.Program_button_Click(); }},
};

void Prepare(test::BoardProgram& t, const ReadyCase& c) {
    if (*c.chip != '\0')
        t.Insert(c.chip);
    t.Select(c.device);
    if (c.forceModel4)
        t.program.hardwarePanel.ForceVoltrix4_Click();
    if (c.portOption >= 0)
        t.program.form.LPTSelection.SetValue(c.portOption, true);
    t.ClearLog();
}

// Before a command walks the chip the board has to answer on its port; a
// board that does not is refused in a few port accesses, with the reason.
TEST(BoardReadyTest, EachWalkRefusesABoardThatDoesNotAnswer) {
    for (const ReadyCase& c : kCases) {
        for (const Command& command : kCommands) {
            SCOPED_TRACE(std::string(c.name) + ", " + command.name);
            test::BoardProgram t(c.boardModel);
            Prepare(t, c);
            t.LoadCode(std::vector<std::uint8_t>(
                static_cast<std::size_t>(t.program.selection.DeviceSize), 0xFF));
            t.platform.messageBoxAnswers.push_back(MsgAnswer::Ok);
            const auto before = t.board.AccessCount();
            command.click(t.program);
            const auto lines = t.LogLines();
            ASSERT_FALSE(lines.empty());
            const std::string refusal = std::string(command.name) + " refused: the VOLTRIX-" +
                                        (c.forceModel4 ? "4" : std::to_string(c.boardModel)) +
                                        " board does not answer at Port ";
            EXPECT_EQ(lines[0].rfind(refusal, 0) == 0, !c.answers) << lines[0];
            if (!c.answers) {
                EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Refused);
                EXPECT_LE(t.board.AccessCount() - before, 30u) << "a few accesses only";
            }
        }
    }
}

// The check itself, on every board model with each kind of chip: no
// programming voltage, a parallel chip stays disabled with its outputs off,
// and the serial data line (D7) and clock never move.
TEST(BoardReadyTest, TheCheckLeavesTheChipDeselectedAndStill) {
    for (const ReadyCase& c : kCases) {
        if (!c.answers)
            continue;
        SCOPED_TRACE(c.name);
        test::BoardProgram t(c.boardModel);
        Prepare(t, c);
        LineWatch watch;
        t.board.SetSocketObserver(&watch);
        const auto before = t.board.AccessCount();
        EXPECT_TRUE(BoardReady(t.program.ctx, t.platform, t.platform, t.program.regs,
                               t.program.report, "Read"));
        t.board.SetSocketObserver(nullptr);
        EXPECT_LE(t.board.AccessCount() - before, 30u);
        EXPECT_FALSE(watch.seen.empty()) << "the check looked at the board";
        const bool serial = std::string(c.chip).rfind("24C", 0) == 0;
        const std::uint8_t sclBefore = watch.seen.empty() ? 0 : watch.seen[0].reg[3] & 0x80;
        for (const sim::SocketLines& lines : watch.seen) {
            EXPECT_EQ(lines.reg[0] & 0xB0, 0) << "no programming voltage";
            EXPECT_NE(lines.bus & 0x80, 0) << "D7 (SDA) high";
            if (serial) {
                EXPECT_EQ(lines.reg[3] & 0x80, sclBefore) << "SCL still";
            } else {
                EXPECT_NE(lines.reg[0] & 0x40, 0) << "outputs off";
                EXPECT_NE(lines.reg[3] & 0x80, 0) << "chip disabled";
            }
        }
        EXPECT_NE(t.board.Latch(3) & 0x40, 0) << "register 4 off the data lines again";
        EXPECT_EQ(t.board.ContentionCount(), 0u);
    }
}

}  // namespace
}  // namespace voltrix
