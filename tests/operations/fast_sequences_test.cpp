#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "sim/flash29f_chip.h"
#include "sim/page_write_chip.h"
#include "sim/parallel_bus.h"
#include "sim/socket_wiring.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

// Runs the fast sequence of the selected row over bytes, set up as the
// Program command sets it up.
Outcome ProgramFast(test::BoardProgram& t, const std::vector<std::uint8_t>& bytes) {
    t.LoadCode(bytes);
    t.program.form.CheckCode.Value = 1;
    t.program.options.BuildProgramImage(ByteLane::Both);
    t.program.buffers.ProgramLength = static_cast<std::int32_t>(bytes.size());
    t.program.regs.Reset();
    t.program.addr.SETADR();
    return t.program.routines.Run(Descriptor(t.program.selection.Device).algorithm, true);
}

// Every pulse of every EPROM row keeps its datasheet width in fast mode,
// on a port of 1 us an access and on one a hundred times faster: the
// widths are timed by the clock from the pulse's first edge, not by the
// accesses between its edges. The weak byte takes 60 pulses, so the long
// pulses from the 56th on are measured too.
TEST(FastSequencesTest, EveryEpromPulseKeepsItsWidthAtAnyPortSpeed) {
    for (const DeviceDescriptor* row : test::AvailableEpromRows()) {
        for (const std::uint64_t accessNs : {std::uint64_t{1000}, std::uint64_t{10}}) {
            const std::string name =
                std::string(PartName(*row)) + " at " + std::to_string(accessNs) + " ns";
            test::BoardProgram t;
            sim::EpromChip* chip = t.Insert(std::string(PartName(*row)), {"weak:3:60"});
            ASSERT_NE(chip, nullptr) << name;
            chip->WatchPulses(3);
            t.SelectAtDatasheetVoltage(std::string(row->name));
            t.board.SetAccessNs(accessNs);
            const auto bytes = test::RandomBytes(8, 7);
            EXPECT_EQ(ProgramFast(t, bytes), Outcome::Succeeded) << name;

            EXPECT_EQ(chip->ShortPulseCount(), 0u) << name;
            EXPECT_EQ(chip->OffVoltagePulseCount(), 0u) << name;
            EXPECT_EQ(t.board.ContentionCount(), 0u) << name;
            const bool fixed = row->algorithm == ProgramAlgorithm::P2732;
            const std::uint64_t pulse =
                fixed ? row->timing.pulseNs : t.program.timing.ProgramPulseNs();
            const std::uint64_t extra = fixed ? 0 : t.program.timing.ExtraPulseNs();
            const std::vector<std::uint64_t>& widths = chip->WatchedPulseNs();
            ASSERT_EQ(widths.size(), 60u) << name;
            for (std::size_t k = 0; k < widths.size(); ++k) {
                const std::uint64_t expected = k < 55 ? pulse : pulse + extra;
                // The edge that ends it lands within the strobe's access.
                EXPECT_GE(widths[k], expected) << name << ", pulse " << k + 1;
                EXPECT_LE(widths[k], expected + accessNs) << name << ", pulse " << k + 1;
            }
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), chip->Contents().begin())) << name;
        }
    }
}

// A fast sequence whose pulse wait is cut short is refused by the strict
// part as an exact one would be: the short pulses program nothing, and the
// byte ends in the failure report.
TEST(FastSequencesTest, ACutPulseIsRefusedByTheStrictPart) {
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert("27C256");
    t.SelectAtDatasheetVoltage("Eprom 27C256");
    t.platform.longestWaitNs = 1'000;
    EXPECT_EQ(ProgramFast(t, {0x12, 0x34}), Outcome::Failed);
    EXPECT_GT(chip->ShortPulseCount(), 0u);
    EXPECT_EQ(chip->Contents()[0], 0xFF);
    const auto lines = t.LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "*** Programming Failure ***"), lines.end());
}

// Watches chip enable and the status reads of a 29F run.
class FlashWatch : public sim::SocketObserver, public sim::PortObserver {
  public:
    void SocketLinesChanged(const sim::SocketLines& lines) override {
        const bool enabled = sim::wiring::ChipEnabled(lines);
        if (enabled && !enabled_)
            ++chipEnables;
        enabled_ = enabled;
    }
    void PortAccessed(bool write, std::uint16_t port, std::uint8_t, std::uint64_t) override {
        ++accesses;
        if (!write && (port & 3) == 1)
            ++statusReads;
    }
    int chipEnables = 0;
    std::uint64_t accesses = 0;
    std::uint64_t statusReads = 0;

  private:
    bool enabled_ = false;
};

struct FlashRun {
    FlashWatch watch;
};

// Programs the first n bytes of a random image into an erased AM29F040 in
// fast mode, watched from the identifier read on.
FlashRun ProgramFlashFast(std::size_t n) {
    test::BoardProgram t;
    t.Insert("AM29F040");
    t.Select("Flash AMD AM29F040");
    const auto bytes = test::RandomBytes(n, 29);
    FlashRun run;
    t.program.form.CheckCode.Value = 1;
    t.LoadCode(bytes);
    t.program.options.BuildProgramImage(ByteLane::Both);
    t.program.regs.Reset();
    t.board.SetSocketObserver(&run.watch);
    t.board.SetPortObserver(&run.watch);
    EXPECT_EQ(t.program.routines.Run(ProgramAlgorithm::Flash29F, true), Outcome::Succeeded);
    t.board.SetSocketObserver(nullptr);
    t.board.SetPortObserver(nullptr);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), t.board.Chip()->Contents().begin()));
    EXPECT_EQ(t.board.ContentionCount(), 0u);
    return run;
}

// The 29F byte program in fast mode, told apart from the identifier read
// before it by the difference of two runs: chip enable does not fall again
// for any byte, a byte's four cycles and its poll take no more than 72 port
// accesses, and an AMD part's byte (7 us) is found done by the first poll,
// one status read of its two nibbles.
TEST(FastSequencesTest, FlashBytesKeepChipEnableLowAndPollOnce) {
    const FlashRun small = ProgramFlashFast(2048);
    const FlashRun large = ProgramFlashFast(4096);
    EXPECT_EQ(large.watch.chipEnables, small.watch.chipEnables);
    EXPECT_LE(large.watch.accesses - small.watch.accesses, 72u * 2048u);
    EXPECT_EQ(large.watch.statusReads - small.watch.statusReads, 2u * 2048u);
}

// A byte that cannot take its value (a 0 to become 1, which only an erase
// does) ends the run with the failure report naming it, on both kinds of
// part: the AMD kind flags its time limit (the status with D5 is what was
// read) and is reset to reading, the SST kind ends and reads back the
// bits the cell kept.
TEST(FastSequencesTest, AFlashByteThatCannotTakeItsValueIsReported) {
    struct Case {
        const char* chip;
        const char* row;
        const char* read;
    };
    for (const Case& c : {Case{"AM29F040", "Flash AMD AM29F040", "70h"},
                          Case{"SST39SF040", "Flash SST SST39SF040", "0h"}}) {
        SCOPED_TRACE(c.chip);
        test::BoardProgram t;
        t.Insert(c.chip);
        t.Select(c.row);
        t.board.Chip()->Contents()[5] = 0x0F;
        std::vector<std::uint8_t> bytes(16, 0x00);
        bytes[5] = 0xF0;
        t.program.form.CheckCode.Value = 1;
        t.LoadCode(bytes);
        t.program.options.BuildProgramImage(ByteLane::Both);
        t.program.regs.Reset();
        EXPECT_EQ(t.program.routines.Run(ProgramAlgorithm::Flash29F, true), Outcome::Failed);
        const auto lines = t.LogLines();
        EXPECT_NE(
            std::find(lines.begin(), lines.end(),
                      std::string("*** Address:5h, Programming BYTE:F0h, Read BYTE:") + c.read),
            lines.end());
        const auto* flash = dynamic_cast<const sim::Flash29fChip*>(t.board.Chip());
        ASSERT_NE(flash, nullptr);
        EXPECT_FALSE(flash->Busy(t.board.Clock().NowNs()));
        EXPECT_EQ(flash->WritesWhileBusy(), 0u);
    }
}

// The processor lost after every time mark or at the end of every wait,
// by far more than any pulse lasts: every EPROM row still programs in fast
// mode with no pulse below its datasheet minimum, and the lost time shows
// as pulses that ran long.
TEST(FastSequencesTest, EveryEpromRowProgramsWithTheProcessorLost) {
    constexpr std::uint64_t kLostNs = 300'000'000;
    for (const sim::Preemption preemption :
         {sim::Preemption{kLostNs, 0, 0}, sim::Preemption{0, 0, kLostNs}}) {
        for (const DeviceDescriptor* row : test::AvailableEpromRows()) {
            const std::string name =
                std::string(row->name) + (preemption.afterMarkNs ? ", after marks" : ", in waits");
            test::BoardProgram t;
            sim::EpromChip* chip = t.Insert(std::string(PartName(*row)), {"weak:2:60"});
            ASSERT_NE(chip, nullptr) << name;
            t.SelectAtDatasheetVoltage(std::string(row->name));
            const auto bytes = test::RandomBytes(4, 11);
            t.board.Clock().SetPreemption(preemption);
            EXPECT_EQ(ProgramFast(t, bytes), Outcome::Succeeded) << name;
            t.board.Clock().SetPreemption({});
            EXPECT_EQ(chip->ShortPulseCount(), 0u) << name;
            EXPECT_GE(chip->ShortestPulseNs(), row->timing.pulseMinNs) << name;
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), chip->Contents().begin())) << name;
            EXPECT_GT(t.program.timing.LongPulseTally().count, 0u) << name;
        }
    }
}

// The processor lost between every status read and the deadline check
// after it, by longer than any deadline: no fast poll calls a time-out on
// a part that was in fact ready, and no part sees a write while busy.
TEST(FastSequencesTest, NoFastPollTimesOutOnAStaleRead) {
    const char* const rows[][2] = {
        {"Flash AMD AM29F040", "AM29F040"},        {"Flash SST SST39SF040", "SST39SF040"},
        {"Flash Catalyst CAT28F010", "CAT28F010"}, {"Flash Atmel AT29C256", "AT29C256"},
        {"Eeprom XICOR X28C256", "X28C256"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        test::BoardProgram t;
        t.Insert(row[1]);
        t.Select(row[0]);
        t.program.form.CheckCode.Value = 1;
        t.program.form.VerifyAfterProgramming.Value = 1;
        t.program.form.FastSequences.Value = 1;
        const auto image = test::RandomBytes(96, 5);
        t.LoadCode(image);
        t.board.Clock().SetPreemption({0, 300'000'000'000, 0});
        t.program.deviceCommands.Program_button_Click();
        t.board.Clock().SetPreemption({});
        EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Succeeded);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), t.board.Chip()->Contents().begin()));
        if (auto* flash = dynamic_cast<sim::Flash29fChip*>(t.board.Chip())) {
            EXPECT_EQ(flash->WritesWhileBusy(), 0u);
        }
        if (auto* page = dynamic_cast<sim::PageWriteChip*>(t.board.Chip())) {
            EXPECT_EQ(page->WritesWhileBusy(), 0u);
        }
    }
}

}  // namespace
}  // namespace voltrix
