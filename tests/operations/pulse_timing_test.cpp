#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/board_program.h"

namespace voltrix {
namespace {

struct AlgorithmCase {
    const char* entry;
    const char* chip;
    void (EpromAlgorithms::*algorithm)();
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

// Runs the algorithm over the first kBytes of an image, set up as the
// Program command sets it up.
void ProgramFirstBytes(test::BoardProgram& t, const AlgorithmCase& c,
                       const std::vector<std::uint8_t>& bytes) {
    t.LoadCode(bytes);
    t.program.options.BuildProgramImage();
    t.program.s.ProgramLength = static_cast<std::int32_t>(bytes.size());
    t.program.regs.Reset();
    t.program.addr.SETADR();
    (t.program.eprom.*c.algorithm)();
}

// Every programming pulse, measured in the virtual board's time at the
// chip's pins, lasts at least the datasheet width of the selected part.
TEST(PulseTimingTest, EveryPulseReachesTheDatasheetWidthAtEverySpeed) {
    for (const AlgorithmCase& c : kAlgorithms) {
        for (int position : kPositions) {
            const std::string name = std::string(c.chip) + " at speed " + std::to_string(position);
            test::BoardProgram t;
            sim::EpromChip* chip = t.Insert(c.chip, {"weak:3:60"});
            t.Select(c.entry);
            t.program.form.Slider1.SetValue(position);
            const auto bytes = test::RandomBytes(kBytes, 7);
            ProgramFirstBytes(t, c, bytes);

            const std::uint64_t width = Descriptor(t.program.s.Device).timing.pulseNs;
            ASSERT_GT(width, 0u) << name;
            EXPECT_EQ(t.program.s.ProgramFailed, 0) << name;
            EXPECT_GE(chip->PulseCount(), kBytes + 59) << name;
            EXPECT_GE(chip->ShortestPulseNs(), width) << name;
            // A pulse ends with the register write that ends it; nothing
            // else should stretch it past a few port accesses at full speed.
            if (position == 20) {
                EXPECT_LT(chip->ShortestPulseNs(), width + width / 5 + 10'000) << name;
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
        const State& s = t.program.s;
        const std::uint64_t width = Descriptor(s.Device).timing.pulseNs;
        std::uint64_t previous = 0;
        for (int position = 20; position >= 0; --position) {
            const std::string name = std::string(c.chip) + " at speed " + std::to_string(position);
            t.program.form.Slider1.SetValue(position);
            const std::uint64_t pulse = t.program.timing.ProgramPulseNs();
            const std::uint64_t extra = t.program.timing.ExtraPulseNs();
            EXPECT_GE(pulse, width) << name;
            EXPECT_GE(pulse, previous) << name;
            previous = pulse;
            const double countRatio =
                static_cast<double>(s.ExtraPulseCount) / static_cast<double>(s.ProgramPulseCount);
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
        t.Select(c.entry);
        RetryOrderWatch watch;
        t.board.SetSocketObserver(&watch);
        ProgramFirstBytes(t, c, {0x12, 0x34, 0x56});
        t.board.SetSocketObserver(nullptr);

        EXPECT_EQ(t.program.s.ProgramFailed, 0);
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
    bool overVoltage;
};

// The virtual EPROM programs only inside its VPP range; above it the pulses
// still program but the board counts the over-voltage.
const VoltageCase kVoltages[] = {
    {"12.5 V part at 12.5 V", "Eprom 27C256", "27C256", {}, 1, true, false},
    {"12.5 V 2764A at 25 V", "Eprom 2764", "2764", {}, 3, true, true},
    {"12.5 V 2764A at 21 V", "Eprom 2764", "2764", {}, 2, true, true},
    {"21 V part at 12.5 V", "Eprom 2764", "2764", {"vpp:21"}, 1, false, false},
    {"21 V part at 21 V", "Eprom 2764", "2764", {"vpp:21"}, 2, true, false},
    {"12.75 V part at 12.5 V", "Eprom 27C010", "27C010", {"vpp:12.75"}, 1, true, false},
};

TEST(VirtualEpromTest, ProgramsOnlyInsideItsVppRangeAndCountsOverVoltage) {
    for (const VoltageCase& c : kVoltages) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t(5);
        sim::EpromChip* chip = t.Insert(c.chip, c.faults);
        t.Select(c.entry);
        t.program.form.Voltage_button.SetValue(c.voltageOption, true);
        const std::vector<std::uint8_t> image{0x12, 0x34};
        t.LoadCode(image);
        t.program.options.BuildProgramImage();
        t.program.s.ProgramLength = 2;
        t.program.regs.Reset();
        t.program.addr.SETADR();
        if (Descriptor(t.program.s.Device).algorithm == ProgramAlgorithm::P2764_128)
            t.program.eprom.P2764_128();
        else if (Descriptor(t.program.s.Device).algorithm == ProgramAlgorithm::P27010_020)
            t.program.eprom.P27010_020();
        else
            t.program.eprom.P27256_040();

        EXPECT_EQ(t.program.s.ProgramFailed, c.programs ? 0 : 1);
        EXPECT_EQ(chip->Contents()[0], c.programs ? 0x12 : 0xFF);
        EXPECT_EQ(t.board.OverVoltageCount() > 0, c.overVoltage);
    }
}

}  // namespace
}  // namespace voltrix
