/*
 * Programs simulated EPROMs through the Program command, and once through a programming routine
 * directly, to check pulse counts and the set-up of register 0. Faults given to the chip make one
 * byte slow to program, so the attempt limit can be reached on purpose. A socket observer records
 * register 0 while a run is under way, and the platform's recorded sleeps show whether the
 * programming voltage was given time to settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/selection_state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

using Lines = std::vector<std::string>;

// This address and the one after it must lie inside the smallest part in the table, the 4 KB
// 2732A.
constexpr std::uint32_t kWeakAddress = 0x123;

struct PulseCase {
    const char* entry;
    const char* chip;
    int needed;  // pulses the weak byte needs
    bool programs;
};

// One part per algorithm, and the limits of the attempt counter.
const PulseCase kPulses[] = {
    {"Eprom 2732A", "2732A", 3, true},      {"Eprom 2764", "2764", 3, true},
    {"Eprom 27C256", "27C256", 3, true},    {"Eprom 27C512", "27C512", 3, true},
    {"Eprom 27C010", "27C010", 3, true},    {"Eprom 27C256", "27C256", 1, true},
    {"Eprom 27C256", "27C256", 55, true},   {"Eprom 27C256", "27C256", 56, true},
    {"Eprom 27C256", "27C256", 254, true},  {"Eprom 27C256", "27C256", 255, false},
    {"Eprom 27C010", "27C010", 255, false},
};

TEST(EpromAlgorithmsTest, PulsesAByteUntilItReadsBackOrTheAttemptsRunOut) {
    for (const PulseCase& c : kPulses) {
        SCOPED_TRACE(std::string(c.chip) + " needing " + std::to_string(c.needed) + " pulses");
        test::BoardProgram t;
        // The fault text carries the address in decimal, so 123h with 3 pulses becomes weak:291:3.
        sim::EpromChip* chip = t.Insert(
            c.chip, {"weak:" + std::to_string(kWeakAddress) + ":" + std::to_string(c.needed)});
        t.SelectAtDatasheetVoltage(c.entry);
        std::vector<std::uint8_t> image(static_cast<std::size_t>(t.program.selection.DeviceSize),
                                        0xFF);
        image[kWeakAddress] = 0x5A;
        // The neighbour has no fault and shows the normal cost of one pulse, so the extra pulses
        // stay with the weak byte.
        image[kWeakAddress + 1] = 0xA5;
        t.LoadCode(image);
        t.program.deviceCommands.Program_button_Click();

        // The counter allows 254 pulses. A byte needing 254 succeeds on the last one; a byte
        // needing 255 also gets 254 and then fails.
        EXPECT_EQ(chip->PulsesAt(kWeakAddress), std::min(c.needed, 254));
        EXPECT_EQ(t.program.progress.ProgramFailed(), c.programs ? 0 : 1);
        // A failed run leaves the weak byte wrong, so the neighbour and the whole contents are
        // compared after a success alone.
        if (c.programs) {
            EXPECT_EQ(chip->PulsesAt(kWeakAddress + 1), 1);
            EXPECT_TRUE(chip->Contents() == image);
        }
    }
}

struct EqualByteCase {
    const char* entry;
    const char* chip;
    int pulses;  // pulses given to a byte the chip already holds
};

// P2732 and P27080 read each byte first and skip one that is already right.
const EqualByteCase kEqualBytes[] = {
    {"Eprom 2732A", "2732A", 0},
    {"Eprom 27C512", "27C512", 0},
    {"Eprom 27C080", "27C080", 0},
    {"Eprom 27C256", "27C256", 1},
};

TEST(EpromAlgorithmsTest, ReadFirstAlgorithmsSkipBytesAlreadyEqual) {
    for (const EqualByteCase& c : kEqualBytes) {
        SCOPED_TRACE(c.chip);
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert(c.chip);
        t.SelectAtDatasheetVoltage(c.entry);
        std::vector<std::uint8_t> image(static_cast<std::size_t>(t.program.selection.DeviceSize),
                                        0xFF);
        image[5] = 0x12;
        image[6] = 0x34;
        // Byte 5 is already right before the run and byte 6 is still FFh, so the two pulse counts
        // separate skipping from programming.
        chip->Contents()[5] = 0x12;
        t.LoadCode(image);
        t.program.deviceCommands.Program_button_Click();
        EXPECT_EQ(chip->PulsesAt(5), c.pulses);
        EXPECT_EQ(chip->PulsesAt(6), 1);
        // The total also covers the rest of the image: for the 27C256 it is 1 + 1 = 2, so the FFh
        // bytes got no pulse.
        EXPECT_EQ(chip->PulseCount(), static_cast<std::uint64_t>(c.pulses + 1));
        EXPECT_EQ(t.program.progress.ProgramFailed(), 0);
    }
}

// Records every value register 0 takes on the board.
class Register0Log : public sim::SocketObserver {
  public:
    void SocketLinesChanged(const sim::SocketLines& lines) override {
        // The observer is called for changes on other lines too, so a value is stored when it
        // differs from the last one stored. A value that returns later is kept again: 40h, 58h,
        // 40h stays three entries.
        if (values.empty() || values.back() != lines.reg[0])
            values.push_back(lines.reg[0]);
    }
    std::vector<std::uint8_t> values;
};

struct SetUpCase {
    int model;
    const char* entry;
    const char* chip;
    int voltageButton;  // 1 = 12.5 V, 2 = 21 V, 3 = 25 V
    // The first value other than 40h that register 0 takes. On model 6 the 2732 family shows the
    // voltage in the low bits: 48h at 12.5 V, 4Ah at 21 V and 4Bh at 25 V.
    std::uint8_t reg0;
    bool settles;  // 1500 ms VPP settling wait
};

const SetUpCase kSetUps[] = {
    {5, "Eprom 2764", "2764", 1, 0x58, false},     {4, "Eprom 2732", "2732", 3, 0x4C, true},
    {6, "Eprom 2732A", "2732A", 2, 0x4A, true},    {6, "Eprom 2732", "2732", 3, 0x4B, true},
    {6, "Eprom 2732B", "2732B", 1, 0x48, false},   {5, "Eprom 27128", "27128", 1, 0x58, false},
    {6, "Eprom 27C256", "27C256", 1, 0x58, false}, {6, "Eprom 27C040", "27C040", 1, 0x68, false},
    {6, "Eprom 27C512", "27C512", 1, 0x48, false}, {6, "Eprom 27C010", "27C010", 1, 0x68, false},
    {4, "Eprom 27C080", "27C080", 1, 0x4C, false}, {4, "Eprom 27C010", "27C010", 1, 0x6C, false},
};

TEST(EpromAlgorithmsTest, SetsUpRegister0ByModelAndPart) {
    for (const SetUpCase& c : kSetUps) {
        SCOPED_TRACE(std::string(c.chip) + " on model " + std::to_string(c.model));
        test::BoardProgram t(c.model);
        // The expected values depend on the model, so a board detected as another one ends the
        // test here.
        ASSERT_EQ(t.program.s.HardwareModel, c.model);
        t.Insert(c.chip);
        t.Select(c.entry);
        t.program.form.Voltage_button.SetValue(c.voltageButton, true);
        // An all-FFh image equals the erased chip, which keeps the test on the set-up rather than
        // on the data.
        t.LoadCode(std::vector<std::uint8_t>(
            static_cast<std::size_t>(t.program.selection.DeviceSize), 0xFF));
        t.ClearLog();
        Register0Log reg0;
        t.board.SetSocketObserver(&reg0);
        t.program.deviceCommands.Program_button_Click();
        // The observer is detached while reg0 still exists: reg0 is declared after t and destroyed
        // before it, and the board would otherwise keep a pointer to a dead object.
        t.board.SetSocketObserver(nullptr);

        // The first value after the idle 40h is the set-up value.
        const auto setUp = std::find_if(reg0.values.begin(), reg0.values.end(),
                                        [](std::uint8_t v) { return v != 0x40; });
        // Guards the dereference below: with no value but 40h recorded, setUp would be the end
        // iterator.
        ASSERT_NE(setUp, reg0.values.end());
        EXPECT_EQ(*setUp, c.reg0);

        // The count becomes a bool, so this tells whether a 1500 ms wait took place, not how many
        // did.
        const bool waited = std::count(t.platform.sleeps.begin(), t.platform.sleeps.end(), 1500);
        EXPECT_EQ(waited, c.settles);
        Lines expected{"Programming Button Pressed"};
        // The settling line belongs between the button line and the start line, since the voltage
        // has to be stable before the first pulse.
        if (c.settles)
            expected.push_back("Wait 1500ms second VPP Settling");
        expected.push_back("Programming Started... Wait ");
        expected.push_back("Programming Device Successfull");
        EXPECT_EQ(t.LogLines(), expected);
    }
}

// The 2764 routine carries 25 V in register 0's low bits on model 5 (4Bh OR
// 10h). The Program command refuses 25 V for the 2764 row, whose part is
// the 12.5 V A-version, so the routine is run on its own here.
TEST(EpromAlgorithmsTest, P2764_128PutsTheVoltageInRegister0OnModel5) {
    test::BoardProgram t(5);
    t.Insert("2764", {"vpp:25"});
    t.Select("Eprom 2764");
    t.program.form.Voltage_button.SetValue(3, true);
    t.LoadCode(std::vector<std::uint8_t>(8192, 0xFF));
    // Without the Program command the test prepares the run itself: it builds the image from both
    // lanes, resets the registers and sets the address before calling the routine.
    t.program.options.BuildProgramImage(ByteLane::Both);
    t.program.regs.Reset();
    t.program.addr.SETADR();
    Register0Log reg0;
    t.board.SetSocketObserver(&reg0);
    EXPECT_EQ(t.program.eprom.P2764_128(), Outcome::Succeeded);
    t.board.SetSocketObserver(nullptr);
    const auto setUp = std::find_if(reg0.values.begin(), reg0.values.end(),
                                    [](std::uint8_t v) { return v != 0x40; });
    ASSERT_NE(setUp, reg0.values.end());
    EXPECT_EQ(*setUp, 0x5B);
    EXPECT_EQ(std::count(t.platform.sleeps.begin(), t.platform.sleeps.end(), 1500), 1);
}

}  // namespace
}  // namespace voltrix
