#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "operations/flash_test_support.h"
#include "sim/flash29f_chip.h"
#include "sim/page_write_chip.h"

namespace voltrix {
namespace {

using test::Logged;

constexpr std::size_t kChipSize = 32768;

// A program with an X28C256 in the socket, selected, the Code box ticked.
struct X28c256Board {
    X28c256Board() {
        t.Insert("X28C256");
        chip = dynamic_cast<sim::PageWriteChip*>(t.board.Chip());
        t.Select("Eeprom XICOR X28C256");
        t.program.form.CheckCode.Value = 1;
    }
    test::BoardProgram t;
    sim::PageWriteChip* chip = nullptr;
};

TEST(X28c256Test, ProgramsAndVerifiesARandomImage) {
    X28c256Board board;
    test::BoardProgram& t = board.t;
    sim::PageWriteChip* chip = board.chip;
    ASSERT_NE(chip, nullptr);
    const auto image = test::RandomBytes(kChipSize, 0x28C256);
    t.LoadCode(image);
    t.program.form.VerifyAfterProgramming.Value = 1;
    t.program.programCommand.Program_button_Click();

    const auto lines = t.LogLines();
    EXPECT_TRUE(Logged(lines, "Programming 28C256 XICOR Device"));
    EXPECT_TRUE(Logged(lines, "XICOR 28C256 Programmed Sucessfully"));
    EXPECT_TRUE(Logged(lines, "Programming Device Successfull"));
    EXPECT_TRUE(Logged(lines, "Device Contents MATCHES with Buffer Contents"));
    EXPECT_FALSE(t.ErrorLit());
    EXPECT_TRUE(chip->Contents() == image);
    EXPECT_FALSE(chip->DataProtected());
    EXPECT_EQ(t.platform.progressOverruns, 0);
}

// The page algorithm writes the whole chip from the image, not CodeLength.
TEST(X28c256Test, ProgramsAll32768BytesAfterAShortFile) {
    X28c256Board board;
    test::BoardProgram& t = board.t;
    sim::PageWriteChip* chip = board.chip;
    auto image = test::RandomBytes(kChipSize, 7);
    std::copy(image.begin(), image.end(), t.program.s.CodeBuffer.begin());
    t.LoadCode(std::vector<std::uint8_t>(image.begin(), image.begin() + 1000));
    ASSERT_EQ(t.program.s.CodeLength, 1000);
    t.program.programCommand.Program_button_Click();
    EXPECT_TRUE(Logged(t.LogLines(), "Programming Device Successfull"));
    EXPECT_TRUE(chip->Contents() == image) << "bytes past the file were not programmed";
}

TEST(X28c256Test, EraseLogsItsFourLinesInOrderAndLeavesTheImageOfTheBuffer) {
    X28c256Board board;
    test::BoardProgram& t = board.t;
    sim::PageWriteChip* chip = board.chip;
    ASSERT_TRUE(t.program.form.EraseFlash_button.Enabled);
    std::fill(chip->Contents().begin(), chip->Contents().end(), std::uint8_t{0x5A});
    t.LoadCode(test::RandomBytes(kChipSize, 3));
    t.program.form.EraseFlash_button.Click();

    const std::vector<std::string> expected = {"Erasing Program Buffer", "Erasing XICOR 28C256",
                                               "Programming 28C256 XICOR Device",
                                               "XICOR 28C256 Programmed Sucessfully"};
    EXPECT_EQ(t.LogLines(), expected);
    EXPECT_TRUE(std::all_of(chip->Contents().begin(), chip->Contents().end(),
                            [](std::uint8_t b) { return b == 0xFF; }));
    const State& s = t.program.s;
    EXPECT_TRUE(
        std::equal(s.CodeBuffer.begin(), s.CodeBuffer.begin() + kChipSize, s.ProgramImage.begin()))
        << "the FFh fill outlived the erase";
}

// Every attempt at a page is one internal write of the chip; the
// protection-off sequence is one more.
TEST(X28c256Test, PageAttemptsAreCounted) {
    struct Case {
        const char* name;
        int stuckPage;
        bool fails;
        std::uint64_t writeCycles;
    };
    const Case cases[] = {
        {"every page verifies at once", -1, false, 1 + 512},
        {"page 3 never verifies", 3, true, 1 + 3 + 79},
    };
    for (const Case& c : cases) {
        X28c256Board f;
        f.chip->SetStuckPage(c.stuckPage);
        const auto image = test::RandomBytes(kChipSize, 11);
        f.t.LoadCode(image);
        f.t.program.options.BuildProgramImage();
        f.t.program.flash.P28C256();

        EXPECT_EQ(f.chip->WriteCycles(), c.writeCycles) << c.name;
        const auto lines = f.t.LogLines();
        EXPECT_EQ(Logged(lines, "*** Programming Failure ***"), c.fails) << c.name;
        EXPECT_EQ(Logged(lines, "XICOR 28C256 Programmed Sucessfully"), !c.fails) << c.name;
        EXPECT_EQ(f.t.program.s.ProgramFailed, c.fails ? 1 : 0) << c.name;
        if (c.fails) {
            EXPECT_EQ(f.t.program.s.Reg0Value, 0) << c.name;
            EXPECT_TRUE(
                std::equal(image.begin(), image.begin() + 3 * 64, f.chip->Contents().begin()))
                << c.name << ": pages before the failure";
            EXPECT_TRUE(std::all_of(f.chip->Contents().begin() + 3 * 64, f.chip->Contents().end(),
                                    [](std::uint8_t b) { return b == 0xFF; }))
                << c.name << ": nothing programmed beyond the failing page";
        }
    }
}

// A part shipped with data protection on takes the disable sequence first.
TEST(X28c256Test, SwitchesOffDataProtection) {
    X28c256Board board;
    test::BoardProgram& t = board.t;
    sim::PageWriteChip* chip = board.chip;
    chip->SetDataProtected(true);
    const auto image = test::RandomBytes(kChipSize, 5);
    t.LoadCode(image);
    t.program.programCommand.Program_button_Click();
    EXPECT_FALSE(chip->DataProtected());
    EXPECT_TRUE(chip->Contents() == image);
}

TEST(At29c256Test, ProgramsARandomImage) {
    test::BoardProgram t;
    t.Insert("AT29C256");
    test::SelectUnavailableRow(t, 21);
    const auto image = test::RandomBytes(kChipSize, 29);
    t.LoadCode(image);
    t.program.form.CheckCode.Value = 1;
    t.program.programCommand.Program_button_Click();
    const auto lines = t.LogLines();
    EXPECT_TRUE(Logged(lines, "Programming Atmel AT29C256"));
    EXPECT_TRUE(Logged(lines, "FLASH Atmel AT29C256 Programmed Sucessfully"));
    EXPECT_TRUE(t.board.Chip()->Contents() == image);
}

// A part that takes the datasheet's maximum write cycle (10 ms) programs
// at every speed, each page on its first load: the routine polls for the
// end of each write instead of guessing its length.
struct SlowPart {
    const char* chip;
    int row;
};
const SlowPart kSlowParts[] = {{"X28C256", 31}, {"AT29C256", 21}};

class SlowWriteTest : public testing::TestWithParam<std::tuple<SlowPart, int>> {};

TEST_P(SlowWriteTest, ProgramsEachPageOnItsFirstLoad) {
    const auto [part, position] = GetParam();
    test::BoardProgram t;
    t.Insert(part.chip, {"slow-write"});
    auto* chip = dynamic_cast<sim::PageWriteChip*>(t.board.Chip());
    test::SelectUnavailableRow(t, part.row);
    t.program.form.Slider1.SetValue(position);
    const auto image = test::RandomBytes(kChipSize, static_cast<std::uint32_t>(position));
    t.LoadCode(image);
    t.program.form.CheckCode.Value = 1;
    const std::uint64_t cyclesBefore = chip->WriteCycles();
    t.program.programCommand.Program_button_Click();

    EXPECT_EQ(t.program.s.ProgramFailed, 0);
    EXPECT_FALSE(t.ErrorLit());
    EXPECT_TRUE(chip->Contents() == image);
    // The protection-off sequence runs the timer once, then one write per page.
    EXPECT_EQ(chip->WriteCycles() - cyclesBefore, 1u + 512u);
}

INSTANTIATE_TEST_SUITE_P(EverySpeed, SlowWriteTest,
                         testing::Combine(testing::ValuesIn(kSlowParts), testing::Range(0, 21)),
                         [](const testing::TestParamInfo<SlowWriteTest::ParamType>& p) {
                             return std::string(std::get<0>(p.param).chip) + "_speed" +
                                    std::to_string(std::get<1>(p.param));
                         });

// Erase Flsh does nothing visible for the flash types.
TEST(FlashEraseTest, FlashTypesDoNothing) {
    for (int row : {21, 22, 23, 25}) {
        test::BoardProgram t;
        test::SelectUnavailableRow(t, row);
        const auto accesses = t.board.AccessCount();
        t.program.form.EraseFlash_button.Click();
        EXPECT_TRUE(t.LogLines().empty()) << "row " << row;
        EXPECT_EQ(t.board.AccessCount(), accesses) << "row " << row;
    }
}

TEST(ProgramFlashTest, UnsupportedMakerIsRefusedWithoutAStatusLine) {
    test::BoardProgram t;
    t.Insert("AM29F040", {"wrong-id:89A4"});
    test::SelectUnavailableRow(t, 25);
    t.LoadCode(test::RandomBytes(512 * 1024, 1));
    t.program.form.CheckCode.Value = 1;
    t.program.programCommand.Program_button_Click();
    const auto lines = t.LogLines();
    EXPECT_TRUE(Logged(lines, "Device ID# 89A4 - Not Supported"));
    EXPECT_FALSE(Logged(lines, "Programming Device Successfull"));
    EXPECT_FALSE(Logged(lines, "Device Not Supported - Status 9 - Please Report"));
    EXPECT_EQ(t.program.s.ProgramStatus, 0);
    auto* chip = dynamic_cast<sim::Flash29fChip*>(t.board.Chip());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->BytesProgrammed(), 0u);
}

// A code file longer than the part (and than the image) is walked only as
// far as the part goes.
TEST(ProgramFlashTest, StopsAtTheDeviceSize) {
    test::BoardProgram t;
    t.Insert("AM29F010");
    test::SelectUnavailableRow(t, 23);
    State& s = t.program.s;
    std::fill(s.CodeBuffer.begin(), s.CodeBuffer.end(), std::uint8_t{0xFF});
    s.CodeLength = 2000000;
    s.CodeBufferLoaded = 1;
    t.program.form.CheckCode.Value = 1;
    t.program.programCommand.Program_button_Click();
    const auto lines = t.LogLines();
    EXPECT_TRUE(Logged(lines, "Device ID# 0120 - Start programming"));
    EXPECT_TRUE(Logged(lines, "Programming Device Successfull"));
    EXPECT_EQ(t.platform.progressOverruns, 0);
}

// The byte step of the 29F parts is empty, so a byte the blank part does
// not already hold never reads back: 49 tries, then the failure report. An
// Atmel maker code changes the wait before the read-back, not the read-back.
TEST(ProgramFlashTest, AByteThatNeverReadsBackFailsAfterItsTries) {
    struct Case {
        const char* name;
        std::vector<std::string> faults;
    };
    const Case cases[] = {{"AMD", {}}, {"Atmel maker code", {"wrong-id:1FD5"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert("AM29F010", c.faults);
        test::SelectUnavailableRow(t, 23);
        std::vector<std::uint8_t> image(128 * 1024, 0xFF);
        image[0x123] = 0x00;
        t.LoadCode(image);
        t.program.form.CheckCode.Value = 1;
        t.program.programCommand.Program_button_Click();
        const auto lines = t.LogLines();
        EXPECT_TRUE(Logged(lines, "*** Address:123h, Programming BYTE:0h, Read BYTE:FFh"));
        EXPECT_FALSE(Logged(lines, "Programming Device Successfull"));
        EXPECT_EQ(t.program.s.ProgramFailed, 1);
        EXPECT_EQ(t.program.s.CommandOutcome, Outcome::Failed);
    }
}

}  // namespace
}  // namespace voltrix
