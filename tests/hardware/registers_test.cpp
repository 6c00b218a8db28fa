/*
 * Checks the lowest layer of board access: how a shadow register becomes a sequence of port
 * writes, how the register codes and port addresses are chosen, and what the bit switches and the
 * reset leave behind. Most tests make a model current, set shadows, call one method and compare
 * the recorded accesses exactly, order included. UseBoard must come before a register write,
 * because it fills in the codes and ports that the write uses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/selection_state.h"
#include "hardware/board_registers.h"
#include "hardware_fixture.h"

namespace voltrix {
namespace {

using Access = test::RecordingPort::Access;

Access W(std::uint16_t port, std::uint8_t value) {
    return {true, port, value};
}

// There is no common SetUp, since some tests need the state before any model is chosen and the
// others pick different models and ports.
class RegistersTest : public ::testing::Test {
  protected:
    test::RecordingPort port;
    test::ProgramOn on{port};
    State& s = on.program.s;
    BoardRegisters& board = on.program.regs.board;
    Registers& regs = on.program.regs;
};

// The idle and strobe codes of one register differ only in bit 0. Model 4 strobes with the bit
// set, 0x0A to 0x0B for register 0, while models 5 and 6 strobe with it clear, 0x05 to 0x04.
struct RegisterWriteCase {
    const char* name;
    int model;
    int reg;
    std::uint8_t idle;
    std::uint8_t strobe;
};

// Every register of both maps: data first, then idle, strobe, idle.
const RegisterWriteCase kRegisterWrites[] = {
    {"model 4 reg 0", 4, 0, 0x0A, 0x0B}, {"model 4 reg 1", 4, 1, 0x02, 0x03},
    {"model 4 reg 2", 4, 2, 0x08, 0x09}, {"model 4 reg 3", 4, 3, 0x00, 0x01},
    {"model 4 reg 4", 4, 4, 0x0E, 0x0F}, {"model 5 reg 0", 5, 0, 0x05, 0x04},
    {"model 5 reg 1", 5, 1, 0x0D, 0x0C}, {"model 5 reg 2", 5, 2, 0x07, 0x06},
    {"model 6 reg 2", 6, 2, 0x07, 0x06}, {"model 6 reg 3", 6, 3, 0x0F, 0x0E},
    {"model 6 reg 4", 6, 4, 0x01, 0x00},
};

TEST_F(RegistersTest, RegisterWriteProducesDataIdleStrobeIdle) {
    for (const auto& c : kRegisterWrites) {
        on.UseBoard(c.model, 0x378);
        port.log.clear();
        // Both tables are indexed by register number, so the shadow filled and the method called
        // belong to the same register.
        std::int16_t* shadows[] = {&board.Reg0Value, &board.Reg1Value, &board.Reg2Value,
                                   &board.Reg3Value, &board.Reg4Value};
        *shadows[c.reg] = 0x5A;
        void (*const writes[])(Registers&) = {
            [](Registers& r) { r.SetReg0(); }, [](Registers& r) { r.SetReg1(); },
            [](Registers& r) { r.SetReg2(); }, [](Registers& r) { r.SetReg3(); },
            [](Registers& r) { r.SetReg4(); }};
        writes[c.reg](regs);
        // The data is on the port before the strobe and does not change until the code is idle
        // again, so the latch never sees a value in transition.
        const std::vector<Access> expected = {W(0x378, 0x5A), W(0x37A, c.idle), W(0x37A, c.strobe),
                                              W(0x37A, c.idle)};
        EXPECT_EQ(port.log, expected) << c.name;
    }
}

TEST_F(RegistersTest, RegisterWriteUsesTheCurrentPort) {
    on.UseBoard(6, 0x3BC);
    board.Reg2Value = 0x5A;
    regs.SetReg2();
    // The control port is the base plus 2, so 0x3BC gives 0x3BE; a fixed 0x37A would fail here.
    const std::vector<Access> expected = {W(0x3BC, 0x5A), W(0x3BE, 0x07), W(0x3BE, 0x06),
                                          W(0x3BE, 0x07)};
    EXPECT_EQ(port.log, expected);
}

TEST_F(RegistersTest, FastWriteSkipsTheIdleStepAndLeavesTheShadow) {
    on.UseBoard(5, 0x278);
    board.Reg1Value = 0x11;
    regs.FastRegisterWrite(1, 0xAA);
    // Three accesses instead of four: data, strobe 0x0C, idle 0x0D. The shadow stays at 0x11 while
    // 0xAA was sent, so a later SetReg1 would send 0x11 again.
    const std::vector<Access> expected = {W(0x278, 0xAA), W(0x27A, 0x0C), W(0x27A, 0x0D)};
    EXPECT_EQ(port.log, expected);
    EXPECT_EQ(board.Reg1Value, 0x11);
}

TEST_F(RegistersTest, SelectRegisterMapWithoutModelKeepsTheCodes) {
    on.UseBoard(4, 0x378);
    // With model 0 the port addresses still follow the new base, 0x3BC + 1 and + 2, but the codes
    // and nibble selects stay those of model 4.
    s.HardwareModel = 0;
    s.PortBase = 0x3BC;
    regs.SelectRegisterMap();
    EXPECT_EQ(board.StatusPort, 0x3BD);
    EXPECT_EQ(board.ControlPort, 0x3BE);
    EXPECT_EQ(board.RegisterMap[2].IdleCode, 8);
    EXPECT_EQ(board.RegisterMap[2].StrobeCode, 9);
    EXPECT_EQ(board.NibbleSelectLow, 0);
    EXPECT_EQ(board.NibbleSelectHigh, 4);
}

TEST_F(RegistersTest, SelectRegisterMapBeforeAnyModelLeavesCodesZero) {
    // PrepareTables builds the maps without choosing a model, so there are no earlier codes to
    // keep and the current ones remain zero.
    on.PrepareTables();
    s.PortBase = 0x378;
    regs.SelectRegisterMap();
    for (const auto& codes : board.RegisterMap) {
        EXPECT_EQ(codes.IdleCode, 0);
        EXPECT_EQ(codes.StrobeCode, 0);
    }
}

TEST_F(RegistersTest, PortAddressesWrapAtTheTopOfThePortRange) {
    on.PrepareTables();
    s.PortBase = static_cast<std::int16_t>(0x7FFF);
    regs.UpdatePortAddresses();
    // Compared as unsigned 16-bit numbers, because 0x8000 held in a signed one reads as -32768.
    EXPECT_EQ(static_cast<std::uint16_t>(board.StatusPort), 0x8000);
    EXPECT_EQ(static_cast<std::uint16_t>(board.ControlPort), 0x8001);
    // As a signed 16-bit number this base is -1, so adding 1 and 2 gives ports 0 and 1.
    s.PortBase = static_cast<std::int16_t>(0xFFFF);
    regs.UpdatePortAddresses();
    EXPECT_EQ(board.StatusPort, 0);
    EXPECT_EQ(board.ControlPort, 1);
}

TEST_F(RegistersTest, BitSwitchesChangeOnlyTheirBits) {
    struct Case {
        const char* name;
        void (*action)(Registers&);
        // A pointer to member lets one loop check switches that act on different shadows.
        std::int16_t BoardRegisters::*shadow;
        std::int16_t before;
        std::int16_t after;
    };
    // Starting from 0xFF or 0x00 shows a stray change in any other bit: clearing bit 6 of 0xFF
    // must give exactly 0xBF.
    const Case cases[] = {
        {"REG4ON clears bit 6", [](Registers& r) { r.REG4ON(); }, &BoardRegisters::Reg3Value, 0xFF,
         0xBF},
        {"REG4OFF sets bit 6", [](Registers& r) { r.REG4OFF(); }, &BoardRegisters::Reg3Value, 0x00,
         0x40},
        {"VPP24_ON sets bits 7 and 6", [](Registers& r) { r.VPP24_ON(); },
         &BoardRegisters::Reg0Value, 0x01, 0xC1},
        {"VPP24_OFF clears bits 7 and 6", [](Registers& r) { r.VPP24_OFF(); },
         &BoardRegisters::Reg0Value, 0xFF, 0x3F},
        {"ProgramLedOn sets bit 3", [](Registers& r) { r.ProgramLedOn(); },
         &BoardRegisters::Reg0Value, 0x40, 0x48},
        {"ProgramLedOff clears bit 3", [](Registers& r) { r.ProgramLedOff(); },
         &BoardRegisters::Reg0Value, 0xFF, 0xF7},
    };
    on.UseBoard(6, 0x378);
    for (const auto& c : cases) {
        board.*c.shadow = c.before;
        port.log.clear();
        c.action(regs);
        EXPECT_EQ(board.*c.shadow, c.after) << c.name;
        // Four accesses are one full register load, so a switch touches no second register. The
        // check must stop the test on failure, as the next line indexes the log.
        ASSERT_EQ(port.log.size(), 4u) << c.name;
        EXPECT_EQ(port.log[0], W(0x378, static_cast<std::uint8_t>(c.after))) << c.name;
    }
}

TEST_F(RegistersTest, Vpp24OffAfterOnLeavesOutputEnableActive) {
    on.UseBoard(5, 0x378);
    // Bit 6 starts set, which is output enable off. VPP24_ON makes the value 0xC0 and VPP24_OFF
    // clears both bits, so the earlier 0x40 does not come back.
    board.Reg0Value = 0x40;
    regs.VPP24_ON();
    regs.VPP24_OFF();
    EXPECT_EQ(board.Reg0Value & 0x40, 0);
}

TEST_F(RegistersTest, ToggleProgramLedTwiceRestoresLampAndLabel) {
    on.UseBoard(5, 0x378);
    Label& label = on.program.form.Program_label;
    // Label and lamp start in step, grey with bit 3 clear. One toggle gives white and 0x48, the
    // next grey and 0x40.
    label.ForeColor = kGrayText;
    board.Reg0Value = 0x40;
    regs.ToggleProgramLed();
    EXPECT_EQ(label.ForeColor, kWhite);
    EXPECT_EQ(board.Reg0Value, 0x48);
    regs.ToggleProgramLed();
    EXPECT_EQ(label.ForeColor, kGrayText);
    EXPECT_EQ(board.Reg0Value, 0x40);
    EXPECT_GE(on.platform.refreshCount, 2);
}

TEST_F(RegistersTest, ToggleProgramLedTurnsAnyOtherColourGrey) {
    on.UseBoard(5, 0x378);
    // Yellow is neither of the two toggle colours. It must go to grey as white does, so one toggle
    // brings the label back into the cycle.
    on.program.form.Program_label.ForeColor = kYellow;
    regs.ToggleProgramLed();
    EXPECT_EQ(on.program.form.Program_label.ForeColor, kGrayText);
}

TEST_F(RegistersTest, ResetWritesTheIdleStateInOrder) {
    on.UseBoard(4, 0x378);
    on.program.selection.Reg1ExtraBits = 0x80;
    on.program.selection.Reg3ExtraBits = 2;
    // Address, parts, register 4 and progress bar all start away from their reset values, so a
    // field that Reset skipped would show.
    board.CurrentAddress = 0x12345;
    board.AddressLow = 0x45;
    board.AddressMid = 0x23;
    board.AddressHigh = 1;
    board.Reg4Value = 0x77;
    on.program.form.ProgressBar1.Max = 4096;
    on.program.form.ProgressBar1.Value = 1234;
    regs.Reset();

    EXPECT_EQ(board.Reg0Value, 0x40);
    // With the address at 0, registers 1 and 3 show what is added to it: the extra bits 0x80
    // alone, and 0xC4 with the extra bits 2, making 0xC6.
    EXPECT_EQ(board.Reg1Value, 0x80);
    EXPECT_EQ(board.Reg2Value, 0x00);
    EXPECT_EQ(board.Reg3Value, 0xC6);
    EXPECT_EQ(board.Reg4Value, 0xFF);
    EXPECT_EQ(board.CurrentAddress, 0);
    EXPECT_EQ(board.AddressLow, 0);
    EXPECT_EQ(board.AddressMid, 0);
    EXPECT_EQ(board.AddressHigh, 0);
    EXPECT_EQ(on.program.form.ProgressBar1.Max, 100);
    EXPECT_EQ(on.program.form.ProgressBar1.Value, 0);

    // Registers 0, 1, 2, then 4 (strobe 0Fh) at FFh, which holds SDA of a
    // serial part high, and 3 last.
    const std::vector<Access> expected = {
        W(0x378, 0x40), W(0x37A, 0x0A), W(0x37A, 0x0B), W(0x37A, 0x0A), W(0x378, 0x80),
        W(0x37A, 0x02), W(0x37A, 0x03), W(0x37A, 0x02), W(0x378, 0x00), W(0x37A, 0x08),
        W(0x37A, 0x09), W(0x37A, 0x08), W(0x378, 0xFF), W(0x37A, 0x0E), W(0x37A, 0x0F),
        W(0x37A, 0x0E), W(0x378, 0xC6), W(0x37A, 0x00), W(0x37A, 0x01), W(0x37A, 0x00),
    };
    // Five registers at four accesses each make 20 entries, so an extra, missing or reordered load
    // fails the comparison.
    EXPECT_EQ(port.log, expected);
}

}  // namespace
}  // namespace voltrix
