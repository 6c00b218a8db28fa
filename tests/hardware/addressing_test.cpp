#include <gtest/gtest.h>

#include <vector>

#include "base/selection_state.h"
#include "hardware/board_registers.h"
#include "hardware_fixture.h"

namespace voltrix {
namespace {

class AddressingTest : public ::testing::Test {
  protected:
    void SetUp() override { on.UseBoard(6, 0x378); }

    // The values loaded into each register, in write order, read off the
    // traffic (model 5/6 strobe codes 4, 12, 6, 14, 0 for registers 0..4).
    std::vector<std::pair<int, int>> RegisterWrites() const {
        std::vector<std::pair<int, int>> writes;
        int data = -1;
        for (const auto& a : port.log) {
            if (!a.write)
                continue;
            if (a.port == 0x378)
                data = a.value;
            if (a.port != 0x37A)
                continue;
            const int strobes[] = {4, 12, 6, 14, 0};
            for (int reg = 0; reg < 5; ++reg)
                if (a.value == strobes[reg])
                    writes.emplace_back(reg, data);
        }
        return writes;
    }

    test::RecordingPort port;
    test::ProgramOn on{port};
    State& s = on.program.s;
    BoardRegisters& board = on.program.regs.board;
    Addressing& addr = on.program.addr;
};

TEST_F(AddressingTest, SplitAndStep) {
    struct Case {
        const char* name;
        std::int32_t address;
        int high, mid, low;
    };
    const Case cases[] = {
        {"zero", 0, 0, 0, 0},
        {"1ABCD", 0x1ABCD, 1, 0xAB, 0xCD},
        {"top of 1 MB", 0xFFFFF, 15, 0xFF, 0xFF},
    };
    for (const auto& c : cases) {
        board.CurrentAddress = c.address;
        addr.Endereco2Adr();
        EXPECT_EQ(board.AddressHigh, c.high) << c.name;
        EXPECT_EQ(board.AddressMid, c.mid) << c.name;
        EXPECT_EQ(board.AddressLow, c.low) << c.name;
    }
    EXPECT_TRUE(port.log.empty());
}

TEST_F(AddressingTest, IncADRCarriesThroughAllParts) {
    struct Case {
        const char* name;
        int low, mid, high;
        int wantLow, wantMid, wantHigh;
    };
    const Case cases[] = {
        {"plain step", 0x10, 0x20, 0, 0x11, 0x20, 0},
        {"page carry", 255, 0x20, 0, 0, 0x21, 0},
        {"bank carry", 255, 255, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        board.CurrentAddress = 1000;
        board.AddressLow = c.low;
        board.AddressMid = c.mid;
        board.AddressHigh = c.high;
        addr.IncADR();
        EXPECT_EQ(board.AddressLow, c.wantLow) << c.name;
        EXPECT_EQ(board.AddressMid, c.wantMid) << c.name;
        EXPECT_EQ(board.AddressHigh, c.wantHigh) << c.name;
        EXPECT_EQ(board.CurrentAddress, 1001) << c.name;
    }
}

TEST_F(AddressingTest, SetadrDropsTheBitResetForced) {
    on.program.selection.Reg1ExtraBits = 0x80;
    on.program.selection.Reg3ExtraBits = 2;
    board.Reg3Value = 0xC6;
    board.CurrentAddress = 0x123;
    addr.Endereco2Adr();
    addr.SETADR();
    EXPECT_EQ(board.Reg1Value, 0x81);
    EXPECT_EQ(board.Reg2Value, 0x23);
    EXPECT_EQ(board.Reg3Value, 0xC2);
    const std::vector<std::pair<int, int>> expected = {{1, 0x81}, {2, 0x23}, {3, 0xC2}};
    EXPECT_EQ(RegisterWrites(), expected);
}

TEST_F(AddressingTest, SetadrGoesThroughTheAddressMaps) {
    // The flash layout: third high-address bit moved to register 3 bit 3.
    on.program.selection.HighAddressMap[4] = 8;
    on.program.selection.MidAddressMap[0x12] = 0x92;
    board.Reg3Value = 0x70;
    board.CurrentAddress = 0x41234;
    addr.Endereco2Adr();
    addr.SETADR_FLASH();
    EXPECT_EQ(board.Reg1Value, 0x92);
    EXPECT_EQ(board.Reg2Value, 0x34);
    EXPECT_EQ(board.Reg3Value, 0x78);
    EXPECT_EQ(RegisterWrites().size(), 3u);
}

TEST_F(AddressingTest, XicorRegisterOneMovesA14) {
    struct Case {
        int mid;
        int reg1;
    };
    const Case cases[] = {{0x00, 0x40}, {0x3F, 0x7F}, {0x40, 0xC0}, {0x7F, 0xFF}};
    on.program.selection.Reg1ExtraBits = 0x40;
    for (const auto& c : cases) {
        board.AddressMid = c.mid;
        addr.SETADR_XICOR();
        EXPECT_EQ(board.Reg1Value, c.reg1) << "AddressMid " << c.mid;
    }
}

TEST_F(AddressingTest, XicorWritesOnlyChangedRegisters) {
    on.program.selection.Reg1ExtraBits = 0x40;
    board.Reg3Value = 0xC0;
    board.CurrentAddress = 0x1234;
    addr.Endereco2Adr();
    addr.SETADR_XICOR();
    const std::vector<std::pair<int, int>> first = {{1, 0x52}, {2, 0x34}};
    EXPECT_EQ(RegisterWrites(), first);

    port.log.clear();
    addr.SETADR_XICOR();
    EXPECT_TRUE(port.log.empty()) << "same address again";

    addr.IncADR();
    addr.SETADR_XICOR();
    const std::vector<std::pair<int, int>> next = {{2, 0x35}};
    EXPECT_EQ(RegisterWrites(), next);
}

struct SwitchCase {
    const char* name;
    void (*action)(Addressing&);
    std::int16_t reg0Before, reg3Before;
    std::int16_t reg0After, reg3After;
    std::vector<std::pair<int, int>> writes;
};
const SwitchCase kSwitches[] = {
    {"CEON", [](Addressing& a) { a.CEON(); }, 0xC0, 0xC4, 0xC0, 0x44, {{3, 0x44}}},
    {"CEOFF", [](Addressing& a) { a.CEOFF(); }, 0x00, 0x44, 0x00, 0xC4, {{3, 0xC4}}},
    {"OEON also drops pin-24 VPP", [](Addressing& a) { a.OEON(); }, 0xC8, 0, 0x08, 0, {{0, 0x08}}},
    {"OEOFF", [](Addressing& a) { a.OEOFF(); }, 0x08, 0, 0x48, 0, {{0, 0x48}}},
    {"CEOEON", [](Addressing& a) { a.CEOEON(); }, 0xC8, 0xC4, 0x08, 0x44, {{3, 0x44}, {0, 0x08}}},
    {"CEOEOFF", [](Addressing& a) { a.CEOEOFF(); }, 0x08, 0x44, 0x48, 0xC4, {{3, 0xC4}, {0, 0x48}}},
};

TEST_F(AddressingTest, ChipAndOutputEnableSwitches) {
    for (const auto& c : kSwitches) {
        board.Reg0Value = c.reg0Before;
        board.Reg3Value = c.reg3Before;
        port.log.clear();
        c.action(addr);
        EXPECT_EQ(board.Reg0Value, c.reg0After) << c.name;
        EXPECT_EQ(board.Reg3Value, c.reg3After) << c.name;
        EXPECT_EQ(RegisterWrites(), c.writes) << c.name;
    }
}

TEST_F(AddressingTest, OutputEnableAfterVpp24OnClearsBothTopBits) {
    board.Reg0Value = 0x40;
    on.program.regs.VPP24_ON();
    addr.OEON();
    EXPECT_EQ(board.Reg0Value & 0xC0, 0);
}

}  // namespace
}  // namespace voltrix
