/*
 * Runs the board search, the port options and the forced-model buttons through a whole program and
 * checks the traces they leave: state fields, port addresses, log lines, window labels and the
 * saved port file. Simulated boards, empty ports and a port that merely echoes data stand behind
 * the same PortIo interface, so the detector's own probing decides the outcome. Tests that click
 * the search button prepare the tables first, while the fresh-start test leaves that to start-up.
 * The fixture at the end makes a model 5 board current without a search, for actions that must not
 * probe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hardware/board_registers.h"
#include "hardware_fixture.h"
#include "sim/virtual_board.h"

namespace voltrix {
namespace {

using Lines = std::vector<std::string>;

struct BoardCase {
    int model;
    std::uint16_t base;
    int option;  // LPTSelection index of the port
    const char* port;
};

// Test names may hold only letters, digits and underscores and must differ within the suite, hence
// forms such as Model4At278.
std::string CaseName(const ::testing::TestParamInfo<BoardCase>& info) {
    return "Model" + std::to_string(info.param.model) + "At" + info.param.port;
}

class DetectOneBoard : public ::testing::TestWithParam<BoardCase> {};

TEST_P(DetectOneBoard, SearchFindsModelAndPort) {
    const BoardCase c = GetParam();
    sim::VirtualBoard board(c.model, c.base);
    test::ProgramOn on(board);
    on.PrepareTables();
    State& s = on.program.s;
    BoardRegisters& record = on.program.regs.board;
    // The port starts at 378, so for boards at 278 and 3BC the checks below also prove that the
    // search moved it.
    s.PortBase = 0x378;
    on.program.hardwarePanel.TestHardware_button_Click();

    EXPECT_EQ(s.HardwareModel, c.model);
    EXPECT_EQ(s.FoundPort, c.base);
    EXPECT_EQ(s.PortBase, c.base);
    // The status and control addresses are derived from the base, so a search that changed
    // PortBase alone would leave reads and writes going to the old port.
    EXPECT_EQ(record.StatusPort, c.base + 1);
    EXPECT_EQ(record.ControlPort, c.base + 2);
    EXPECT_TRUE(on.program.form.LPTSelection[c.option].Value);

    const std::string digit = std::to_string(c.model);
    const std::string found = "VOLTRIX-" + digit + " Device was FOUND at Port: " + c.port;
    Lines lines = on.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), found);
    // The two ports without a board say so, in probe order.
    Lines notResponding;
    // Other log lines are passed over, so only the ports reported silent, and their order, are
    // compared.
    for (const auto& l : lines)
        if (l.find("Not Responding") != std::string::npos)
            notResponding.push_back(l);
    Lines expected;
    // This is the probe order. For a board at 378 the list comes to 278 and then 3BC.
    for (const char* p : {"278", "378", "3BC"})
        if (std::string(p) != c.port)
            expected.push_back(std::string("Port ") + p + " Not Responding");
    EXPECT_EQ(notResponding, expected);

    const Label& label = on.program.form.VoltrixHardwareFound;
    EXPECT_EQ(label.Caption, "MODEL " + digit + " - PC port " + c.port + "h");
    EXPECT_EQ(label.ForeColor, kButtonText);
    EXPECT_EQ(on.program.form.Ready_label.ForeColor, kWhite);

    // Blink of the lamp on models 5 and 6 only.
    const std::vector<int> blink = c.model == 4 ? std::vector<int>{} : std::vector<int>{200};
    EXPECT_EQ(on.platform.sleeps, blink);
    // The board is left idle: register 3 chip disabled, register 4 off the bus.
    EXPECT_EQ(board.Latch(0), 0x40);
    EXPECT_EQ(board.Latch(3), 0xC4);

    // The whole file is compared, blanks and line ends included: the port is written in hex
    // without an h, and the model has two blanks before it and one after. The time can be matched
    // as text because it does not vary between runs.
    EXPECT_EQ(on.ReadPortFile(), "[VOLTRIX5 SETUP]\r\nDATE = 12-18-2026 15:07:41\r\nIO_PORT = " +
                                     std::string(c.port) + "\r\nMODEL =  " + digit + " \r\n");
}

// The third value is the option index, which follows neither address nor probe order: 378 is
// option 0, 278 is 1 and 3BC is 2.
INSTANTIATE_TEST_SUITE_P(
    EveryModelOnEveryPort, DetectOneBoard,
    ::testing::Values(BoardCase{4, 0x278, 1, "278"}, BoardCase{4, 0x378, 0, "378"},
                      BoardCase{4, 0x3BC, 2, "3BC"}, BoardCase{5, 0x278, 1, "278"},
                      BoardCase{5, 0x378, 0, "378"}, BoardCase{5, 0x3BC, 2, "3BC"},
                      BoardCase{6, 0x278, 1, "278"}, BoardCase{6, 0x378, 0, "378"},
                      BoardCase{6, 0x3BC, 2, "3BC"}),
    CaseName);

TEST(DetectorTest, LastAnsweringPortWins) {
    sim::VirtualBoard board(4, 0x278);
    // The second board differs in both model and port, so a mix of the two results, such as model
    // 4 at 3BC, would fail. The search must go on after its first answer for this board to be
    // reached at all.
    ASSERT_TRUE(board.AddBoard(5, 0x3BC));
    test::ProgramOn on(board);
    on.PrepareTables();
    on.program.hardwarePanel.TestHardware_button_Click();
    EXPECT_EQ(on.program.s.FoundPort, 0x3BC);
    EXPECT_EQ(on.program.s.HardwareModel, 5);
    EXPECT_EQ(on.program.s.PortBase, 0x3BC);
}

TEST(DetectorTest, NoBoardLogsEveryPortAndKeepsThePort) {
    test::EmptyPorts ports;
    test::ProgramOn on(ports);
    on.PrepareTables();
    on.program.s.PortBase = 0x378;
    on.program.hardwarePanel.TestHardware_button_Click();
    const State& s = on.program.s;
    const BoardRegisters& record = on.program.regs.board;
    EXPECT_EQ(s.HardwareModel, 0);
    EXPECT_EQ(s.FoundPort, 0);
    // The search tries three addresses and then has to put the original back. A control port of
    // 0x3BE here would mean it was left on the last one tried.
    EXPECT_EQ(s.PortBase, 0x378);
    EXPECT_EQ(record.ControlPort, 0x37A);
    const Lines expected = {"Port 278 Not Responding", "Port 378 Not Responding",
                            "Port 3BC Not Responding"};
    EXPECT_EQ(on.LogLines(), expected);
    EXPECT_EQ(on.program.form.VoltrixHardwareFound.Caption, "NO HARDWARE FOUND");
    EXPECT_EQ(on.program.form.VoltrixHardwareFound.ForeColor, kYellow);
    // Nothing was found, so there is nothing to save.
    EXPECT_FALSE(std::filesystem::exists(on.PortFilePath()));
}

TEST(DetectorTest, UnreachablePortsSayWhy) {
    class NoAccess : public test::EmptyPorts {
      public:
        std::string AccessProblem() const override { return "cannot open /dev/parport0"; }
    } ports;
    test::ProgramOn on(ports);
    on.PrepareTables();
    on.program.hardwarePanel.TestHardware_button_Click();
    const Lines lines = on.LogLines();
    // Three silent ports and then the reason. The size is asserted because the next line indexes
    // the fourth entry.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "LPT ports cannot be reached: cannot open /dev/parport0");
}

// Status bits 4..6 follow the last data byte whatever the control lines do:
// such a port passes both echo tests.
class EchoPort : public PortIo {
  public:
    void Out(std::uint16_t port, std::uint8_t value) override {
        // The three base addresses are multiples of 4, so this picks out writes to the data port;
        // control writes at base + 2 leave the stored byte alone.
        if ((port & 3) == 0)
            data_ = value;
    }
    std::uint8_t In(std::uint16_t) override { return data_ == 0xFF ? 0x7F : 0x0F; }

  private:
    std::uint8_t data_ = 0;
};

TEST(DetectorTest, PortPassingBothTestsIsModel4) {
    EchoPort port;
    test::ProgramOn on(port);
    on.PrepareTables();
    on.program.hardwarePanel.TestHardware_button_Click();
    EXPECT_EQ(on.program.s.HardwareModel, 4);
    // The port answers alike at every address, so the last one probed is kept.
    EXPECT_EQ(on.program.s.FoundPort, 0x3BC);
}

TEST(DetectorTest, FreshStartFindsModel6) {
    // No port file and no model ever selected: start-up searches before it
    // builds the decoding tables, and the model-6 test still has to work.
    sim::VirtualBoard board(6, 0x378);
    test::ProgramOn on(board);
    on.Start();
    EXPECT_EQ(on.program.s.HardwareModel, 6);
    EXPECT_EQ(on.program.form.VoltrixHardwareFound.Caption, "MODEL 6 - PC port 378h");
    // The register map of the found model has to be selected as well: 14 is the 0x0E with which
    // the byte reader tests see register 3 pulsed on a model 6.
    EXPECT_EQ(on.program.regs.board.RegisterMap[3].StrobeCode, 14);
}

class DetectorOnBoard : public ::testing::Test {
  protected:
    // Sets model and port directly, with no search, so FoundPort and the log are still empty when
    // a test begins.
    void SetUp() override { on.UseBoard(5, 0x378); }
    sim::VirtualBoard board{5, 0x378};
    test::ProgramOn on{board};
    State& s = on.program.s;
    BoardRegisters& record = on.program.regs.board;
    MainForm& f = on.program.form;
};

TEST_F(DetectorOnBoard, PortOptionSwitchesOnlyThePort) {
    struct Case {
        int option;
        const char* text;
        std::int16_t base;
    };
    // The program starts on 378 and the order goes 3BC, 278, 378, so each selection is a real
    // change and the last one returns to the start.
    const Case cases[] = {{2, "3BCh", 0x3BC}, {1, "278h", 0x278}, {0, "378h", 0x378}};
    for (const auto& c : cases) {
        f.LPTSelection.SetValue(c.option, true);
        EXPECT_EQ(f.PortSelected.Text(), c.text);
        EXPECT_EQ(on.LogLines().back(), std::string("Port Selection changed to ") + c.text);
        EXPECT_EQ(s.PortBase, c.base);
        EXPECT_EQ(record.StatusPort, c.base + 1);
        EXPECT_EQ(record.ControlPort, c.base + 2);
        // Choosing a port must keep the current model and its register map. An idle code of 5 fits
        // model 5, where model 4 would have 0x0A.
        EXPECT_EQ(s.HardwareModel, 5) << c.text;
        EXPECT_EQ(record.RegisterMap[0].IdleCode, 5) << c.text;
    }
    // A choice made by hand is not saved; the port file is left to boards that were found.
    EXPECT_FALSE(std::filesystem::exists(on.PortFilePath()));
}

TEST_F(DetectorOnBoard, ForcedModelTakesOverWithoutProbing) {
    struct Case {
        void (*click)(HardwarePanel&);
        int model;
        std::int16_t reg0Idle;
    };
    // Starting from model 5, the order 4, 6, 5 makes each click a change. The idle code tells
    // model 4 from the other two; 5 and 6 share theirs.
    const Case cases[] = {{[](HardwarePanel& p) { p.ForceVoltrix4_Click(); }, 4, 0x0A},
                          {[](HardwarePanel& p) { p.ForceVoltrix6_Click(); }, 6, 0x05},
                          {[](HardwarePanel& p) { p.ForceVoltrix5_Click(); }, 5, 0x05}};
    // Set by hand so that the check after each click can show that forcing a model leaves the
    // found port as it was.
    s.FoundPort = 0x378;
    for (const auto& c : cases) {
        c.click(on.program.hardwarePanel);
        const std::string digit = std::to_string(c.model);
        EXPECT_EQ(s.HardwareModel, c.model);
        EXPECT_EQ(on.LogLines().back(), "VOLTRIX-" + digit + " Device was FORCED by Operator");
        EXPECT_EQ(f.VoltrixHardwareFound.Caption, "Operator Forced Model " + digit);
        EXPECT_EQ(f.VoltrixHardwareFound.ForeColor, kPink);
        EXPECT_EQ(f.Ready_label.ForeColor, kPink);
        EXPECT_EQ(record.RegisterMap[0].IdleCode, c.reg0Idle) << digit;
        EXPECT_EQ(record.Reg3Value, 0xC4) << digit;
        EXPECT_EQ(s.PortBase, 0x378);
        EXPECT_EQ(s.FoundPort, 0x378);
    }
    EXPECT_FALSE(std::filesystem::exists(on.PortFilePath()));
}

TEST_F(DetectorOnBoard, ReportWithoutFoundPortDoesNothing) {
    s.FoundPort = 0;
    record.Reg0Value = 0x08;
    // Counted just before the call, so accesses made while setting up do not matter.
    const auto before = board.AccessCount();
    on.program.detector.ReportHardwareFound();
    // The report has to return before it touches the board, the labels or the log, as there is no
    // port to report.
    EXPECT_EQ(board.AccessCount(), before);
    EXPECT_EQ(f.Ready_label.ForeColor, kGrayText);
    EXPECT_TRUE(on.LogLines().empty());
}

}  // namespace
}  // namespace voltrix
