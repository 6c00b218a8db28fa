#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

struct AlgorithmCase {
    const char* entry;
    const char* chip;
    Outcome (EpromAlgorithms::*algorithm)();
};

// One part per EPROM algorithm; the 2732 has the longest pulse of its group,
// the 27C080 the shortest of all.
const AlgorithmCase kAlgorithms[] = {
    {"Eprom 2732", "2732", &EpromAlgorithms::P2732},
    {"Eprom 2764", "2764", &EpromAlgorithms::P2764_128},
    {"Eprom 27C256", "27C256", &EpromAlgorithms::P27256_040},
    {"Eprom 27C080", "27C080", &EpromAlgorithms::P27080},
    {"Eprom 27C010", "27C010", &EpromAlgorithms::P27010_020},
};

constexpr int kPositions[] = {0, 10, 18, 20};
constexpr std::size_t kBytes = 8;

void ProgramFirstBytes(test::BoardProgram& t, const AlgorithmCase& c,
                       const std::vector<std::uint8_t>& bytes) {
    test::ProgramFirstBytes(t, c.algorithm, bytes);
}

// Every programming pulse of every available EPROM row, measured in the
// virtual board's time at the chip's pins, reaches the row's datasheet
// minimum at every speed, and stays under its maximum at the default speed
// and the faster ones (slower positions may stay longer). The weak byte
// needs 60 pulses, so the lengthened pulses from the 56th on are measured
// too: each is the program pulse and the extra pulse, and each lies within
// the datasheet's tolerance around the width meant for it. None of them is
// counted as a long pulse.
TEST(PulseTimingTest, EveryRowsPulseLiesInItsDatasheetWindow) {
    const auto rows = test::AvailableEpromRows();
    ASSERT_EQ(rows.size(), 20u);
    for (const DeviceDescriptor* row : rows) {
        const std::string chipName(PartName(*row));
        const TimingProfile& timing = row->timing;
        for (int position : kPositions) {
            const std::string name = chipName + " at speed " + std::to_string(position);
            test::BoardProgram t;
            sim::EpromChip* chip = t.Insert(chipName, {"weak:3:60"});
            ASSERT_NE(chip, nullptr) << name;
            chip->WatchPulses(3);
            t.SelectAtDatasheetVoltage(std::string(row->name));
            t.program.form.Slider1.SetValue(position);
            const auto bytes = test::RandomBytes(kBytes, 7);
            const AlgorithmCase c{"", "", test::AlgorithmOf(*row)};
            ProgramFirstBytes(t, c, bytes);

            EXPECT_EQ(t.program.progress.ProgramFailed(), 0) << name;
            EXPECT_EQ(chip->ShortPulseCount(), 0u) << name;
            EXPECT_GE(chip->ShortestPulseNs(), timing.pulseMinNs) << name;
            const std::vector<std::uint64_t>& widths = chip->WatchedPulseNs();
            ASSERT_EQ(widths.size(), 60u) << name;
            // The 2732 group's fixed pulse does not follow the slider.
            const bool fixed = row->algorithm == ProgramAlgorithm::P2732;
            const std::uint64_t pulse = fixed ? timing.pulseNs : t.program.timing.ProgramPulseNs();
            const std::uint64_t extra = fixed ? 0 : t.program.timing.ExtraPulseNs();
            for (std::size_t k = 0; k < widths.size(); ++k) {
                const std::uint64_t expected = k < 55 ? pulse : pulse + extra;
                EXPECT_GE(widths[k] + (timing.pulseNs - timing.pulseMinNs), expected)
                    << name << ", pulse " << k + 1;
                EXPECT_LE(widths[k], expected + (timing.pulseMaxNs - timing.pulseNs))
                    << name << ", pulse " << k + 1;
            }
            EXPECT_EQ(t.program.timing.LongPulseTally().count, 0u) << name;
            if (position >= 18) {
                EXPECT_LE(widths.front(), timing.pulseMaxNs) << name;
                EXPECT_GE(widths.front(), timing.pulseMinNs) << name;
            }
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), chip->Contents().begin())) << name;
        }
    }
}

// The mapping from counts to time: the pulse never shrinks as the slider
// moves towards the slow end, and the lengthened pulses keep the ratio
// their counts give them.
TEST(PulseTimingTest, PulseTimesFollowTheSliderAndKeepTheLongPulseRatio) {
    for (const AlgorithmCase& c : kAlgorithms) {
        test::BoardProgram t;
        t.Select(c.entry);
        const std::uint64_t width = Descriptor(t.program.selection.Device).timing.pulseNs;
        std::uint64_t previous = 0;
        for (int position = 20; position >= 0; --position) {
            const std::string name = std::string(c.chip) + " at speed " + std::to_string(position);
            t.program.form.Slider1.SetValue(position);
            const std::uint64_t pulse = t.program.timing.ProgramPulseNs();
            const std::uint64_t extra = t.program.timing.ExtraPulseNs();
            EXPECT_GE(pulse, width) << name;
            EXPECT_GE(pulse, previous) << name;
            previous = pulse;
            const double countRatio = static_cast<double>(t.program.selection.ExtraPulseCount) /
                                      static_cast<double>(t.program.selection.ProgramPulseCount);
            EXPECT_NEAR(static_cast<double>(extra) / static_cast<double>(pulse), countRatio, 1e-4)
                << name;
        }
    }
}

// The waits advance the virtual clock by the time they stand for, and
// nothing else does (tests never wait for real).
TEST(PulseTimingTest, WaitsAdvanceTheVirtualClockByTheirTime) {
    test::BoardProgram t;
    t.Select("Eprom 27C256");
    const std::uint64_t start = t.board.Clock().NowNs();
    t.program.timing.ProgramPulseDelay();
    EXPECT_EQ(t.board.Clock().NowNs() - start, 100'000u);
    t.program.timing.PortSettleDelay();
    EXPECT_EQ(t.board.Clock().NowNs() - start, 100'000u + t.program.timing.PortSettleNs());
    EXPECT_EQ(t.platform.MonotonicNs(), t.board.Clock().NowNs());
}

// The algorithms that pulse with VPP on the OE/VPP pin and read back with
// the chip selected: for a retry, chip enable goes high (the chip lets go
// of the bus) before register 4 takes the bus and before VPP rises.
const AlgorithmCase kRetries[] = {
    {"Eprom 27C512", "27C512", &EpromAlgorithms::P27080},
    {"Eprom 27C080", "27C080", &EpromAlgorithms::P27080},
    {"Eprom 2732A", "2732A", &EpromAlgorithms::P2732},
};

class RetryOrderWatch : public sim::SocketObserver {
  public:
    void SocketLinesChanged(const sim::SocketLines& lines) override {
        const bool vpp = (lines.reg[0] & 0x80) != 0;
        const bool reg4Drives = (lines.reg[3] & 0x40) == 0;
        const bool chipEnabled = (lines.reg[3] & 0x80) == 0;
        if (vpp && !vpp_) {
            ++vppRises;
            if (chipEnabled)
                ++vppRisesWithChipEnabled;
        }
        if (reg4Drives && !reg4Drives_ && chipEnabled)
            ++busTakenFromEnabledChip;
        vpp_ = vpp;
        reg4Drives_ = reg4Drives;
    }
    int vppRises = 0;
    int vppRisesWithChipEnabled = 0;
    int busTakenFromEnabledChip = 0;

  private:
    bool vpp_ = false;
    bool reg4Drives_ = false;
};

TEST(PulseTimingTest, RetriesRaiseVppOnlyWithTheChipDisabledAndTheBusFree) {
    for (const AlgorithmCase& c : kRetries) {
        SCOPED_TRACE(c.chip);
        test::BoardProgram t;
        sim::EpromChip* chip = t.Insert(c.chip, {"weak:1:4"});
        t.SelectAtDatasheetVoltage(c.entry);
        RetryOrderWatch watch;
        t.board.SetSocketObserver(&watch);
        ProgramFirstBytes(t, c, {0x12, 0x34, 0x56});
        t.board.SetSocketObserver(nullptr);

        EXPECT_EQ(t.program.progress.ProgramFailed(), 0);
        EXPECT_EQ(chip->PulsesAt(1), 4);
        EXPECT_EQ(watch.vppRises, 6);
        EXPECT_EQ(watch.vppRisesWithChipEnabled, 0);
        EXPECT_EQ(watch.busTakenFromEnabledChip, 0);
    }
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

struct VoltageCase {
    const char* name;
    const char* entry;
    const char* chip;
    std::vector<std::string> faults;
    int voltageOption;  // Voltage_button index
    bool programs;
    const char* damage;  // what the chip reports, "" when it stays intact
};

// The virtual EPROM programs only inside its datasheet VPP range; a VPP
// above its absolute maximum, or 21 V or 25 V on a pin that is not its VPP
// pin, ruins it.
const VoltageCase kVoltages[] = {
    {"12.5 V part at 12.5 V", "Eprom 27C256", "27C256", {}, 1, true, ""},
    {"12.5 V 2764A at 25 V",
     "Eprom 2764",
     "2764",
     {},
     3,
     false,
     "2764 damaged: 25 V on its VPP pin, above its 14 V maximum"},
    {"12.5 V 2764A at 21 V",
     "Eprom 2764",
     "2764",
     {},
     2,
     false,
     "2764 damaged: 21 V on its VPP pin, above its 14 V maximum"},
    {"21 V part at 12.5 V", "Eprom 2764", "2764", {"vpp:21"}, 1, false, ""},
    {"21 V part at 21 V", "Eprom 2764", "2764", {"vpp:21"}, 2, true, ""},
    {"12.75 V part at 12.5 V", "Eprom 27C010", "27C010", {"vpp:12.75"}, 1, true, ""},
    {"2732A at 21 V", "Eprom 2732A", "2732A", {}, 2, true, ""},
    {"2732A at 12.5 V", "Eprom 2732A", "2732A", {}, 1, false, ""},
    {"2732A at 25 V",
     "Eprom 2732A",
     "2732A",
     {},
     3,
     false,
     "2732A damaged: 25 V on its VPP pin, above its 22 V maximum"},
    {"2732 at 25 V", "Eprom 2732", "2732", {}, 3, true, ""},
    {"2732 at 12.5 V", "Eprom 2732", "2732", {}, 1, false, ""},
    {"27C32 at 25 V", "Eprom 27C32", "27C32", {}, 3, true, ""},
    {"2732B at 12.5 V", "Eprom 2732B", "2732B", {}, 1, true, ""},
    {"2764 in the socket, 2732 selected, 25 V",
     "Eprom 2732",
     "2764",
     {},
     3,
     false,
     "2764 damaged: 25 V on its pin 22 (OE), which is not its VPP pin: the device selected is "
     "not the chip in the socket"},
    {"27C512 in the socket, 27C256 selected, 12.5 V", "Eprom 27C256", "27C512", {}, 1, false, ""},
};

// The row's EPROM routine on its own, as the Program command starts it once
// its checks have passed: the command refuses a voltage outside the row's
// range, the virtual chip is tested here with whatever the options give.
Outcome RunEpromRoutine(test::BoardProgram& t) {
    Program& p = t.program;
    p.options.BuildProgramImage(ByteLane::Both);
    p.regs.Reset();
    p.addr.SETADR();
    p.progress.BeginRun(static_cast<std::int16_t>(p.buffers.ProgramLength / 99));
    const auto algorithm = test::AlgorithmOf(Descriptor(p.selection.Device));
    return (p.eprom.*algorithm)();
}

TEST(VirtualEpromTest, ProgramsOnlyInsideItsVppRangeAndIsRuinedAboveIt) {
    for (const VoltageCase& c : kVoltages) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t(5);
        sim::EpromChip* chip = t.Insert(c.chip, c.faults);
        t.Select(c.entry);
        t.program.form.Voltage_button.SetValue(c.voltageOption, true);
        std::vector<std::uint8_t> image(static_cast<std::size_t>(t.program.selection.DeviceSize),
                                        0xFF);
        image[0] = 0x12;
        image[1] = 0x34;
        t.LoadCode(image);
        const Outcome outcome = RunEpromRoutine(t);

        EXPECT_EQ(t.program.progress.ProgramFailed(), c.programs ? 0 : 1);
        EXPECT_EQ(outcome, c.programs ? Outcome::Succeeded : Outcome::Failed);
        EXPECT_EQ(chip->Contents()[0] == 0x12, c.programs);
        EXPECT_EQ(chip->DamageText(), c.damage);
        EXPECT_EQ(t.board.DamageReport(), c.damage);
    }
}

}  // namespace
}  // namespace voltrix
