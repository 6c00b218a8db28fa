#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

// With the pulse wait gone, no EPROM row programs: the run fails at its
// first byte and every pulse is counted as short.
TEST(ShortPulseTest, ProgrammingFailsOnEveryEpromWithoutThePulseWait) {
    for (const DeviceDescriptor* row : test::AvailableEpromRows()) {
        const DeviceDescriptor& d = *row;
        const std::string name(d.name);
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert(std::string(PartName(d)));
        ASSERT_NE(chip, nullptr) << name;
        t.SelectAtDatasheetVoltage(name);
        std::vector<std::uint8_t> image(static_cast<std::size_t>(t.program.selection.DeviceSize),
                                        0xFF);
        image[0] = 0x5A;
        t.LoadCode(image);
        t.platform.longestWaitNs = 0;
        t.program.deviceCommands.Program_button_Click();

        EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Failed) << name;
        EXPECT_EQ(chip->ShortPulseCount(), 254u) << name;
        EXPECT_EQ(chip->PulseCount(), 254u) << name;
        EXPECT_EQ(chip->Contents()[0], 0xFF) << name;
        EXPECT_NE(t.board.PulseReport().find("254 programming pulses shorter than its datasheet"),
                  std::string::npos)
            << name;
    }
}

// A pulse just over the datasheet minimum, shorter than the nominal width,
// counts in full: a byte that needs three pulses takes its value after
// three of them.
TEST(ShortPulseTest, PulsesOverTheMinimumWidthCountInFull) {
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert("27C256", {"weak:0:3"});
    t.Select("Eprom 27C256");
    t.LoadCode({0x5A});
    const TimingProfile& timing = Descriptor(t.program.selection.Device).timing;
    // The write that began the pulse takes about 4 us of the wait's time.
    t.platform.longestWaitNs = timing.pulseMinNs - 3000;
    t.program.options.BuildProgramImage(ByteLane::Both);
    t.program.buffers.ProgramLength = 1;
    t.program.regs.Reset();
    t.program.addr.SETADR();
    t.program.eprom.P27256_040();
    EXPECT_EQ(chip->PulsesAt(0), 3);
    EXPECT_EQ(chip->ShortPulseCount(), 0u);
    EXPECT_GE(chip->ShortestPulseNs(), timing.pulseMinNs);
    EXPECT_LT(chip->LongestPulseNs(), timing.pulseNs);
    EXPECT_EQ(chip->Contents()[0], 0x5A);
}

}  // namespace
}  // namespace voltrix
