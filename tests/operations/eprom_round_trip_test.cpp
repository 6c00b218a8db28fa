/*
 * Takes each listed EPROM through a full cycle on a simulated chip: blank check, programming,
 * verify and read-back of a random image. The same test body runs once per table row. The chip's
 * own contents are compared with the image as well as the log, so a verify that wrongly reports a
 * match is still caught.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "support/board_program.h"

namespace voltrix {
namespace {

struct RoundTripCase {
    const char* entry;  // device list entry
    const char* chip;   // virtual chip in the socket
};

// Every EPROM row the operator can select, each with its own part.
const RoundTripCase kEproms[] = {
    {"Eprom 2732A", "2732A"},     {"Eprom 2732B", "2732B"},     {"Eprom 2732", "2732"},
    {"Eprom 27C32", "27C32"},     {"Eprom 2764", "2764"},       {"Eprom 27C64", "27C64"},
    {"Eprom 27128", "27128"},     {"Eprom 27C128", "27C128"},   {"Eprom 27256", "27256"},
    {"Eprom 27C256", "27C256"},   {"Eprom 27C512", "27C512"},   {"Eprom 27C1001", "27C1001"},
    {"Eprom 27C010", "27C010"},   {"Eprom 27C2001", "27C2001"}, {"Eprom 27C020", "27C020"},
    {"Eprom 27C4001", "27C4001"}, {"Eprom 27C040", "27C040"},   {"Eprom 27C801", "27C801"},
    {"Eprom 27C080", "27C080"},
};

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class EpromRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Program a random image with blank check and verify, then read the chip back.
TEST_P(EpromRoundTrip, ProgramsVerifiesAndReadsBackARandomImage) {
    const RoundTripCase& c = GetParam();
    test::BoardProgram t;
    sim::EpromChip* chip = t.Insert(c.chip);
    // Stops here if the socket gave no chip, since chip is dereferenced below.
    ASSERT_NE(chip, nullptr);
    t.SelectAtDatasheetVoltage(c.entry);
    MainForm& f = t.program.form;
    const std::size_t size = static_cast<std::size_t>(t.program.selection.DeviceSize);
    // The selected entry and the chip must agree on size, because the image is built from the
    // entry and later compared with the chip's whole contents.
    ASSERT_EQ(size, chip->Size());

    // The seed is fixed for a given size, so a failure can be repeated, and parts of different
    // sizes get different data.
    const std::vector<std::uint8_t> image =
        test::RandomBytes(size, 0xC0DE + t.program.selection.DeviceSize);
    t.LoadCode(image);
    f.CheckCode.Value = 1;
    f.CheckBlankPriorProgramming.Value = 1;
    f.VerifyAfterProgramming.Value = 1;
    t.program.deviceCommands.Program_button_Click();

    const auto lines = t.LogLines();
    EXPECT_TRUE(Logged(lines, "Device IS BLANK (ERASED)"));
    EXPECT_TRUE(Logged(lines, "Programming Device Successfull"));
    EXPECT_TRUE(Logged(lines, "Device Contents MATCHES with Buffer Contents"));
    EXPECT_FALSE(t.ErrorLit());
    EXPECT_EQ(t.program.progress.ProgramFailed(), 0);
    EXPECT_TRUE(chip->Contents() == image) << "chip contents differ from the image";

    // The buffer still holds the loaded image, so without clearing it the comparison below would
    // pass even if Read stored nothing.
    std::fill_n(t.program.buffers.CodeBuffer.begin(), size, std::uint8_t{0});
    t.program.deviceCommands.Read_button_Click();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), t.program.buffers.CodeBuffer.begin()))
        << "read-back differs from the image";
    // The log is fetched again because the earlier copy was taken before the read.
    EXPECT_TRUE(Logged(t.LogLines(), std::to_string(size) + " bytes Read from Device"));
    EXPECT_EQ(t.platform.progressOverruns, 0);
}

// The chip name labels each case. GoogleTest accepts letters, digits and underscores there and
// needs unique names, so the entry text with its space would not do.
INSTANTIATE_TEST_SUITE_P(EveryEprom, EpromRoundTrip, ::testing::ValuesIn(kEproms),
                         [](const auto& p) { return std::string(p.param.chip); });

}  // namespace
}  // namespace voltrix
