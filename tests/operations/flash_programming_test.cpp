#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "base/buffer_state.h"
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
    t.program.deviceCommands.Program_button_Click();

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
    std::copy(image.begin(), image.end(), t.program.buffers.CodeBuffer.begin());
    t.LoadCode(std::vector<std::uint8_t>(image.begin(), image.begin() + 1000));
    ASSERT_EQ(t.program.buffers.CodeLength, 1000);
    t.program.deviceCommands.Program_button_Click();
    EXPECT_TRUE(Logged(t.LogLines(), "Programming Device Successfull"));
    EXPECT_TRUE(chip->Contents() == image) << "bytes past the file were not programmed";
}

TEST(X28c256Test, EraseLogsItsLinesInOrderReadsTheChipBackAndLeavesTheImageOfTheBuffer) {
    X28c256Board board;
    test::BoardProgram& t = board.t;
    sim::PageWriteChip* chip = board.chip;
    ASSERT_TRUE(t.program.form.EraseFlash_button.Enabled);
    std::fill(chip->Contents().begin(), chip->Contents().end(), std::uint8_t{0x5A});
    t.LoadCode(test::RandomBytes(kChipSize, 3));
    t.program.form.EraseFlash_button.Click();

    const std::vector<std::string> expected = {
        "Erasing Program Buffer", "Erasing XICOR 28C256", "Programming 28C256 XICOR Device",
        "XICOR 28C256 Programmed Sucessfully", "XICOR 28C256 Erased: every byte reads FFh"};
    EXPECT_EQ(t.LogLines(), expected);
    EXPECT_TRUE(std::all_of(chip->Contents().begin(), chip->Contents().end(),
                            [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_TRUE(std::equal(t.program.buffers.CodeBuffer.begin(),
                           t.program.buffers.CodeBuffer.begin() + kChipSize,
                           t.program.buffers.ProgramImage.begin()))
        << "the FFh fill outlived the erase";
}

// The Catalyst part on the 28C256 routine: erased by writing FFh, and its
// shorter byte-load window (100 us) still holds each page in one write.
TEST(Cat28c256Test, EraseAndOneWritePerPage) {
    test::BoardProgram t;
    t.Insert("CAT28C256");
    auto* chip = dynamic_cast<sim::PageWriteChip*>(t.board.Chip());
    ASSERT_NE(chip, nullptr);
    t.Select("Eeprom Catalyst CAT28C256");
    std::fill(chip->Contents().begin(), chip->Contents().end(), std::uint8_t{0x00});
    t.program.form.EraseFlash_button.Click();
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Succeeded);
    EXPECT_TRUE(std::all_of(chip->Contents().begin(), chip->Contents().end(),
                            [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(chip->WriteCycles(), 1u + 512u);
    EXPECT_EQ(chip->WritesWhileBusy(), 0u);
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
        f.t.program.options.BuildProgramImage(ByteLane::Both);
        f.t.program.flash.P28C256();

        EXPECT_EQ(f.chip->WriteCycles(), c.writeCycles) << c.name;
        const auto lines = f.t.LogLines();
        EXPECT_EQ(Logged(lines, "*** Programming Failure ***"), c.fails) << c.name;
        EXPECT_EQ(Logged(lines, "XICOR 28C256 Programmed Sucessfully"), !c.fails) << c.name;
        EXPECT_EQ(f.t.program.progress.ProgramFailed(), c.fails ? 1 : 0) << c.name;
        if (c.fails) {
            EXPECT_EQ(f.t.program.regs.board.Reg0Value, 0) << c.name;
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
    t.program.deviceCommands.Program_button_Click();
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
    t.program.deviceCommands.Program_button_Click();
    const auto lines = t.LogLines();
    EXPECT_TRUE(Logged(lines, "Programming Atmel AT29C256"));
    EXPECT_TRUE(Logged(lines, "FLASH Atmel AT29C256 Programmed Sucessfully"));
    EXPECT_TRUE(t.board.Chip()->Contents() == image);
}

// Shipped or left with software data protection on, the AT29C256 takes the
// disable sequence first and every page after it.
TEST(At29c256Test, ProgramsAProtectedPart) {
    test::BoardProgram t;
    t.Insert("AT29C256", {"protected"});
    auto* chip = dynamic_cast<sim::PageWriteChip*>(t.board.Chip());
    ASSERT_NE(chip, nullptr);
    t.Select("Flash Atmel AT29C256");
    const auto image = test::RandomBytes(kChipSize, 30);
    t.LoadCode(image);
    t.program.form.CheckCode.Value = 1;
    t.program.deviceCommands.Program_button_Click();
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Succeeded);
    EXPECT_FALSE(chip->DataProtected());
    EXPECT_TRUE(chip->Contents() == image);
}

// A part that takes the datasheet's maximum write cycle (10 ms) programs
// at every speed, each page on its first load: the routine polls for the
// end of each write instead of guessing its length.
struct SlowPart {
    const char* chip;
    int row;
};
const SlowPart kSlowParts[] = {{"X28C256", 31}, {"AT29C256", 21}, {"CAT28C256", 32}};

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
    t.program.deviceCommands.Program_button_Click();

    EXPECT_EQ(t.program.progress.ProgramFailed(), 0);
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

// A sector erase clears its own sector and nothing else; a sector the part
// does not have, or a part without sectors, is refused and nothing changes.
TEST(FlashEraseTest, SectorEraseClearsOnlyItsSector) {
    struct Case {
        const char* row;
        const char* chip;
        int sector;
        Outcome outcome;
        std::uint32_t first, end;  // the erased range
    };
    const Case cases[] = {
        {"Flash AMD AM29F040", "AM29F040", 3, Outcome::Succeeded, 0x30000, 0x40000},
        {"Flash AMD AM29F010", "AM29F010", 7, Outcome::Succeeded, 0x1C000, 0x20000},
        {"Flash AMD AM29F020", "AM29F020", 5, Outcome::Succeeded, 0x3A000, 0x3C000},
        {"Flash SST SST39SF040", "SST39SF040", 127, Outcome::Succeeded, 0x7F000, 0x80000},
        {"Flash SST SST39SF010A", "SST39SF010A", 32, Outcome::Refused, 0, 0},
        {"Flash Atmel AT29C256", "AT29C256", 0, Outcome::Refused, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        test::BoardProgram t;
        t.Insert(c.chip);
        t.Select(c.row);
        auto& cells = t.board.Chip()->Contents();
        std::fill(cells.begin(), cells.end(), std::uint8_t{0x00});
        t.program.flash.eraseSector = c.sector;
        t.program.form.EraseFlash_button.Click();
        EXPECT_EQ(t.program.lastCommand.CommandOutcome, c.outcome);
        for (std::size_t a = 0; a < cells.size(); ++a) {
            const bool erased = a >= c.first && a < c.end;
            if (cells[a] != (erased ? 0xFF : 0x00)) {
                ADD_FAILURE() << "address " << std::hex << a << " holds " << int(cells[a]);
                break;
            }
        }
    }
}

// A protected sector (AMD parts) survives a chip erase: the erase ends,
// its first byte does not read FFh, and the failure says so.
TEST(FlashEraseTest, ProtectedSectorMakesTheEraseFail) {
    test::BoardProgram t;
    t.Insert("AM29F040", {"protected-sector:0"});
    t.Select("Flash AMD AM29F040");
    auto& cells = t.board.Chip()->Contents();
    std::fill(cells.begin(), cells.end(), std::uint8_t{0x00});
    t.program.form.EraseFlash_button.Click();
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Failed);
    EXPECT_TRUE(Logged(t.LogLines(),
                       "*** Erase Failure: sector 0 (0h-FFFFh) is protected, and the erase "
                       "left it as it was ***"));
    EXPECT_EQ(cells[0x10000], 0xFF) << "the unprotected sectors are erased";
    EXPECT_TRUE(t.ErrorLit());
}

TEST(ProgramFlashTest, UnsupportedMakerIsRefusedWithoutAStatusLine) {
    test::BoardProgram t;
    t.Insert("AM29F040", {"wrong-id:89A4"});
    test::SelectUnavailableRow(t, 25);
    t.LoadCode(test::RandomBytes(512 * 1024, 1));
    t.program.form.CheckCode.Value = 1;
    t.program.deviceCommands.Program_button_Click();
    const auto lines = t.LogLines();
    EXPECT_TRUE(Logged(lines, "Device ID# 89A4 - Not Supported"));
    EXPECT_FALSE(Logged(lines, "Programming Device Successfull"));
    EXPECT_FALSE(Logged(lines, "Device Not Supported - Status 9 - Please Report"));
    EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Refused);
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
    std::fill(t.program.buffers.CodeBuffer.begin(), t.program.buffers.CodeBuffer.end(),
              std::uint8_t{0xFF});
    t.program.buffers.CodeLength = 2000000;
    t.program.buffers.CodeBufferLoaded = 1;
    t.program.form.CheckCode.Value = 1;
    t.program.deviceCommands.Program_button_Click();
    const auto lines = t.LogLines();
    EXPECT_TRUE(Logged(lines, "Device ID# 0120 - Start programming"));
    EXPECT_TRUE(Logged(lines, "Programming Device Successfull"));
    EXPECT_EQ(t.platform.progressOverruns, 0);
}

// A byte that ends its program but never reads back (a protected sector)
// is retried up to its 49 tries; one that cannot be programmed at all (a
// 0 bit that the image wants as 1, which only an erase sets) fails at once,
// whether the part flags it on D5 or not.
TEST(ProgramFlashTest, BytesThatDoNotTake) {
    struct Case {
        const char* name;
        const char* row;
        const char* chip;
        std::vector<std::string> faults;
        std::uint8_t cell, image;
        std::uint64_t programs;  // byte programs the part saw
        std::uint64_t commands;  // program commands it took, the protected ones too
        const char* line;
    };
    const Case cases[] = {
        {"protected sector",
         "Flash AMD AM29F010",
         "AM29F010",
         {"protected-sector:0"},
         0xFF,
         0x00,
         0,
         49,
         "*** Address:123h, Programming BYTE:0h, Read BYTE:FFh"},
        {"0 to 1 with D5",
         "Flash AMD AM29F010",
         "AM29F010",
         {},
         0x0F,
         0xF0,
         1,
         1,
         "*** Address:123h, Programming BYTE:F0h, Read BYTE:0h"},
        {"0 to 1 without D5",
         "Flash SST SST39SF010A",
         "SST39SF010A",
         {},
         0x0F,
         0xF0,
         1,
         1,
         "*** Address:123h, Programming BYTE:F0h, Read BYTE:0h"},
        {"erased byte wanted, not erased",
         "Flash SST SST39SF010A",
         "SST39SF010A",
         {},
         0x5A,
         0xFF,
         0,
         0,
         "*** Address:123h, Programming BYTE:FFh, Read BYTE:5Ah"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert(c.chip, c.faults);
        t.Select(c.row);
        auto* chip = dynamic_cast<sim::Flash29fChip*>(t.board.Chip());
        ASSERT_NE(chip, nullptr);
        chip->Contents()[0x123] = c.cell;
        std::vector<std::uint8_t> image(128 * 1024, 0xFF);
        image[0x123] = c.image;
        t.LoadCode(image);
        t.program.form.CheckCode.Value = 1;
        t.program.deviceCommands.Program_button_Click();
        const auto lines = t.LogLines();
        EXPECT_TRUE(Logged(lines, c.line));
        EXPECT_FALSE(Logged(lines, "Programming Device Successfull"));
        EXPECT_EQ(t.program.progress.ProgramFailed(), 1);
        EXPECT_EQ(t.program.lastCommand.CommandOutcome, Outcome::Failed);
        EXPECT_EQ(chip->BytesProgrammed(), c.programs);
        EXPECT_EQ(chip->ProgramCommands(), c.commands);
        EXPECT_FALSE(chip->Busy(t.board.Clock().NowNs())) << "the part is back in read mode";
    }
}

}  // namespace
}  // namespace voltrix
