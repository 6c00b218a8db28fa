#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "sim/flash29f_chip.h"
#include "sim/page_write_chip.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

// Where the virtual PC loses the processor, by more than any pulse or
// deadline of the parts lasts, so that a routine that counts a minimum
// from before its edge, or decides a time-out on a read taken before its
// deadline check, is caught at once.
struct PreemptionCase {
    const char* name;
    sim::Preemption preemption;
};

constexpr std::uint64_t kLostNs = 300'000'000'000;  // 300 s

const PreemptionCase kEpromCases[] = {
    {"after every time mark", {kLostNs / 1000, 0, 0}},
    {"at the end of every wait", {0, 0, kLostNs / 1000}},
};

// Every EPROM row programs right with the processor lost at any point, no
// pulse is shorter than its datasheet minimum (the strict chip counts
// those), and the lost time shows as pulses that ran long. The weak byte
// takes the lengthened pulses from the 56th on as well. The slider's slow
// end is taken too: there the settle waits of the write that ends a pulse
// are long, and a pulse that counted more of them as its lead than the
// write really waits would come out short.
TEST(PreemptionTest, EveryEpromRowProgramsWithNoShortPulse) {
    constexpr int kSlowest = 0;
    for (const PreemptionCase& c : kEpromCases) {
        for (const DeviceDescriptor* row : test::AvailableEpromRows()) {
            for (const bool slow : {false, true}) {
                const std::string name = std::string(row->name) + ", processor lost " + c.name +
                                         (slow ? ", slowest speed" : "");
                test::BoardProgram t;
                sim::EpromChip* chip = t.Insert(std::string(PartName(*row)), {"weak:2:60"});
                ASSERT_NE(chip, nullptr) << name;
                t.SelectAtDatasheetVoltage(std::string(row->name));
                if (slow)
                    t.program.form.Slider1.SetValue(kSlowest);
                const auto bytes = test::RandomBytes(4, 11);
                t.board.Clock().SetPreemption(c.preemption);
                test::ProgramFirstBytes(t, test::AlgorithmOf(*row), bytes);
                t.board.Clock().SetPreemption({});

                EXPECT_EQ(t.program.progress.ProgramFailed(), 0) << name;
                EXPECT_EQ(chip->ShortPulseCount(), 0u) << name;
                EXPECT_GE(chip->ShortestPulseNs(), row->timing.pulseMinNs) << name;
                EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), chip->Contents().begin()))
                    << name;
                const LongPulses& ranLong = t.program.timing.LongPulseTally();
                EXPECT_GT(ranLong.count, 0u) << name;
                EXPECT_GE(ranLong.longestNs, c.preemption.afterMarkNs + c.preemption.inWaitNs)
                    << name;
            }
        }
    }
}

// One row of each family whose routine polls the chip: the 29F and 28F
// flash kinds, the page-write parts and the two-wire EEPROM.
struct PollingRow {
    const char* row;
    const char* chip;
    bool erase;
};

const PollingRow kPollingRows[] = {
    {"Flash AMD AM29F040", "AM29F040", true},
    {"Flash SST SST39SF040", "SST39SF040", true},
    {"Flash Catalyst CAT28F010", "CAT28F010", true},
    {"Flash Atmel AT29C256", "AT29C256", true},
    {"Eeprom XICOR X28C256", "X28C256", true},
    {"Eeprom 24C16 Serial (8 pins)", "24C16", false},
};

// With the processor lost between every status read and the deadline
// check after it, by longer than any deadline, no wait calls a time-out
// while the chip was in fact ready: the erase and the program succeed, the
// chip holds the image, and no part saw a write while it was still busy.
TEST(PreemptionTest, NoPollingRoutineTimesOutOnAStaleRead) {
    for (const PollingRow& row : kPollingRows) {
        const std::string name = row.row;
        test::BoardProgram t;
        t.Insert(row.chip);
        t.Select(row.row);
        t.program.form.CheckCode.Value = 1;
        t.program.form.VerifyAfterProgramming.Value = 1;
        const auto image = test::RandomBytes(96, 5);
        t.LoadCode(image);
        t.board.Clock().SetPreemption({0, kLostNs, 0});
        if (row.erase) {
            t.program.form.EraseFlash_button.Click();
            EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << name << " erase";
        }
        t.program.deviceCommands.Program_button_Click();
        t.board.Clock().SetPreemption({});

        EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << name;
        EXPECT_FALSE(t.ErrorLit()) << name;
        const std::vector<std::uint8_t>& cells = t.board.Chip()->Contents();
        EXPECT_TRUE(std::equal(image.begin(), image.end(), cells.begin())) << name;
        if (auto* flash = dynamic_cast<sim::Flash29fChip*>(t.board.Chip())) {
            EXPECT_EQ(flash->WritesWhileBusy(), 0u) << name;
        }
        if (auto* page = dynamic_cast<sim::PageWriteChip*>(t.board.Chip())) {
            EXPECT_EQ(page->WritesWhileBusy(), 0u) << name;
        }
    }
}

}  // namespace
// A PC that loses the processor between the erase command and the first
// status read, for longer than the erase takes, may never see the chip
// busy: that is no proof that nothing was erased, so the read-back decides
// and says why.
TEST(PreemptionTest, AnEraseWhoseStatusWasMissedIsDecidedByItsReadBack) {
    const struct {
        const char* row;
        const char* chip;
        Outcome outcome;
    } cases[] = {
        // The SST parts erase in 100 ms at most, less than the PC lost.
        {"Flash SST SST39SF040", "SST39SF040", Outcome::Succeeded},
        {"Flash SST SST39SF010A", "SST39SF010A", Outcome::Succeeded},
    };
    for (const auto& c : cases) {
        test::BoardProgram t;
        t.Insert(c.chip);
        t.Select(c.row);
        t.board.Chip()->Contents().assign(t.board.Chip()->Contents().size(), 0x00);
        t.board.Clock().SetPreemption({0, 0, kLostNs / 1000});
        t.program.form.EraseFlash_button.Click();
        t.board.Clock().SetPreemption({});
        EXPECT_EQ(t.program.lastCommand.CommandOutcome, c.outcome) << c.row;
        const std::vector<std::string> log = t.LogLines();
        EXPECT_NE(std::find(log.begin(), log.end(),
                            "The PC was busy as the erase began, so its status was not seen: the "
                            "read-back decides"),
                  log.end())
            << c.row;
        const std::vector<std::uint8_t>& cells = t.board.Chip()->Contents();
        EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](std::uint8_t b) {
            return b == 0xFF;
        })) << c.row;
    }
}

}  // namespace voltrix
