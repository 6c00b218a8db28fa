#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/buffer_state.h"
#include "operations/flash_test_support.h"
#include "sim/flash29f_chip.h"
#include "sim/intel28f_chip.h"
#include "sim/page_write_chip.h"

namespace voltrix {
namespace {

using test::Logged;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// One opened flash row: its list name, the virtual chip of its part and
// the identifier that part answers with.
struct FlashRow {
    const char* row;
    const char* chip;
    const char* id;
    std::size_t size;
    // A part of another row, for the wrong-identifier case.
    const char* otherId;
    // The fault that gives every operation its datasheet maximum, if any.
    const char* slowFault;
};

const FlashRow kRows[] = {
    {"Flash Atmel AT29C256", "AT29C256", "1FDC", 32 * 1024, "1FD5", "slow-write"},
    {"Flash AMIC A29040", "A29040", "3786", 512 * 1024, "01A4", "slow"},
    {"Flash AMD AM29F010", "AM29F010", "0120", 128 * 1024, "BFB5", "slow"},
    {"Flash AMD AM29F020", "AM29F020", "01B0", 256 * 1024, "BFB6", "slow"},
    {"Flash AMD AM29F040", "AM29F040", "01A4", 512 * 1024, "1C04", "slow"},
    {"Flash EON EN29F040", "EN29F040", "1C04", 512 * 1024, "01A4", "slow"},
    {"Flash SST SST39SF010A", "SST39SF010A", "BFB5", 128 * 1024, "0120", "slow"},
    {"Flash SST SST39SF020A", "SST39SF020A", "BFB6", 256 * 1024, "01B0", "slow"},
    {"Flash SST SST39SF040", "SST39SF040", "BFB7", 512 * 1024, "01A4", "slow"},
    // The 28F010 kind ends its pulses by its own timer: no slow form.
    {"Flash Catalyst CAT28F010", "CAT28F010", "31B4", 128 * 1024, "31BD", nullptr},
    {"Flash Catalyst CAT28F020", "CAT28F020", "31BD", 256 * 1024, "31B4", nullptr},
};

// A code image of size bytes: random, with long erased stretches, so a
// byte loop over half a megabyte stays quick on the virtual board.
std::vector<std::uint8_t> SparseImage(std::size_t size, std::uint32_t seed) {
    auto image = test::RandomBytes(size, seed);
    for (std::size_t a = 0; a < size; ++a)
        if ((a / 64) % 8 != 0)
            image[a] = 0xFF;
    return image;
}

struct RowBoard {
    RowBoard(const FlashRow& row, const std::vector<std::string>& faults = {}) {
        t.Insert(row.chip, faults);
        t.Select(row.row);
        t.program.form.CheckCode.Value = 1;
        t.ClearLog();
    }
    std::vector<std::uint8_t>& Cells() { return t.board.Chip()->Contents(); }
    test::BoardProgram t;
};

class FlashRowTest : public testing::TestWithParam<FlashRow> {};

// Program with verify, then read the part back: at the datasheet maximum
// of every embedded operation, so the routine must wait for each one.
TEST_P(FlashRowTest, RoundTripThroughTheModelAtMaximumTimes) {
    const FlashRow& row = GetParam();
    RowBoard b(
        row, row.slowFault ? std::vector<std::string>{row.slowFault} : std::vector<std::string>{});
    const auto image =
        row.size == 32 * 1024 ? test::RandomBytes(row.size, 21) : SparseImage(row.size, 25);
    b.t.LoadCode(image);
    b.t.program.form.VerifyAfterProgramming.Value = 1;
    b.t.program.deviceCommands.Program_button_Click();
    const auto lines = b.t.LogLines();
    EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << row.row << "\n"
                                                                          << Joined(lines);
    EXPECT_TRUE(Logged(lines, "Device Contents MATCHES with Buffer Contents")) << row.row;
    EXPECT_TRUE(b.Cells() == image) << row.row;

    std::fill(b.t.program.buffers.CodeBuffer.begin(), b.t.program.buffers.CodeBuffer.end(),
              std::uint8_t{0});
    b.t.program.form.Read_button.Click();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), b.t.program.buffers.CodeBuffer.begin()))
        << row.row;
}

// A file longer than one 64 KB bank but not a whole number of banks: each
// byte lands at its own address, the lower banks whole, and the chip past
// the file's last page is left as it was.
TEST_P(FlashRowTest, AFileEndingInsideABankLandsAtItsOwnAddresses) {
    const FlashRow& row = GetParam();
    if (row.size <= 64 * 1024)
        GTEST_SKIP() << "one bank";
    RowBoard b(row);
    const std::size_t length = 64 * 1024 + 32 * 1024 + 100;
    const auto image = SparseImage(length, 41);
    const std::vector<std::uint8_t> before = b.Cells();
    b.t.LoadCode(image);
    b.t.program.deviceCommands.Program_button_Click();
    EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << row.row;
    const std::vector<std::uint8_t>& cells = b.Cells();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), cells.begin())) << row.row;
    const auto rest = static_cast<std::ptrdiff_t>((length + 255) / 256 * 256);
    EXPECT_TRUE(std::equal(cells.begin() + rest, cells.end(), before.begin() + rest)) << row.row;
}

// A well-behaved routine never writes to a busy part and never sends a
// write outside a command; the models count both (the page part takes
// plain writes as page loads, so only the first applies to it).
TEST_P(FlashRowTest, ProgrammingSendsNothingTheModelIgnores) {
    const FlashRow& row = GetParam();
    RowBoard b(row);
    b.t.LoadCode(row.size == 32 * 1024 ? test::RandomBytes(row.size, 3) : SparseImage(row.size, 3));
    b.t.program.deviceCommands.Program_button_Click();
    EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << row.row;
    if (auto* page = dynamic_cast<sim::PageWriteChip*>(b.t.board.Chip())) {
        EXPECT_EQ(page->WritesWhileBusy(), 0u) << row.row;
        return;
    }
    if (auto* intel = dynamic_cast<sim::Intel28fChip*>(b.t.board.Chip())) {
        EXPECT_EQ(intel->ShortPulses(), 0u) << row.row;
        EXPECT_EQ(intel->IgnoredWrites(), 0u) << row.row << ": a command with VPP low";
        EXPECT_EQ(intel->OverVoltageCount(), 0u) << row.row;
        return;
    }
    auto* chip = dynamic_cast<sim::Flash29fChip*>(b.t.board.Chip());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->WritesWhileBusy(), 0u) << row.row;
    EXPECT_EQ(chip->StrayWrites(), 0u) << row.row;
}

TEST_P(FlashRowTest, ShowIdNamesTheMakerDeviceAndRow) {
    const FlashRow& row = GetParam();
    RowBoard b(row);
    b.t.program.form.menuFlashShowCodeID.Click();
    const auto lines = b.t.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(b.t.program.flashId.FlashID(), row.id) << row.row;
    const std::string& last = lines.back();
    EXPECT_NE(last.find(std::string("maker ") + std::string(row.id, 2) + "h"), std::string::npos)
        << last;
    EXPECT_NE(last.find(std::string("device ") + std::string(row.id + 2, 2) + "h"),
              std::string::npos)
        << last;
    EXPECT_NE(last.find(std::string("\"") + row.row + "\""), std::string::npos) << last;
    EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << row.row;
}

TEST_P(FlashRowTest, EraseThenBlankCheck) {
    const FlashRow& row = GetParam();
    RowBoard b(row);
    std::fill(b.Cells().begin(), b.Cells().end(), std::uint8_t{0x00});
    b.t.program.form.EraseFlash_button.Click();
    EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << row.row << "\n"
                                                                          << Joined(b.t.LogLines());
    EXPECT_TRUE(Logged(b.t.LogLines(), "Flash Erased Successfully")) << row.row;
    b.t.program.form.Blank_button.Click();
    EXPECT_TRUE(Logged(b.t.LogLines(), "Device IS BLANK (ERASED)")) << row.row;
    if (auto* intel = dynamic_cast<sim::Intel28fChip*>(b.t.board.Chip())) {
        EXPECT_EQ(intel->OverErased(), 0u) << row.row << ": every byte was at 00h first";
        EXPECT_EQ(intel->ErasePulses(), 1u) << row.row;
    }
}

// The 28F010 kind times its own quick-pulse steps: 10 us of program
// pulse, 10 ms of erase pulse and 6 us before each verify read, whatever
// the port's speed. On a port a hundred times faster than the legacy one
// the writes around a wait take no time of their own, so only the waits
// keep the datasheet's minimums.
TEST(FlashRowTimingTest, The28FStepsKeepTheirMinimumsAtAnyPortSpeed) {
    for (const FlashRow& row : kRows) {
        if (std::string_view(row.chip).starts_with("CAT28F") == false)
            continue;
        for (const std::uint64_t accessNs : {std::uint64_t{1000}, std::uint64_t{10}}) {
            const std::string name =
                std::string(row.chip) + " at " + std::to_string(accessNs) + " ns";
            RowBoard b(row);
            b.t.board.SetAccessNs(accessNs);
            auto* intel = dynamic_cast<sim::Intel28fChip*>(b.t.board.Chip());
            ASSERT_NE(intel, nullptr) << name;
            std::fill(b.Cells().begin(), b.Cells().end(), std::uint8_t{0x00});
            b.t.program.form.EraseFlash_button.Click();
            EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << name;
            EXPECT_EQ(intel->ErasePulses(), 1u) << name;
            const auto image = SparseImage(row.size, 17);
            b.t.LoadCode(image);
            b.t.program.deviceCommands.Program_button_Click();
            EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << name;
            EXPECT_TRUE(std::equal(image.begin(), image.end(), b.Cells().begin())) << name;
            EXPECT_EQ(intel->ShortPulses(), 0u) << name;
            EXPECT_EQ(intel->EarlyVerifyReads(), 0u) << name;
        }
    }
}

// The quick-pulse algorithms' limits: a byte gets at most 25 program
// pulses and the array at most 1000 erase pulses. A part that needs all of
// them is programmed and erased; one that needs one more fails, naming the
// byte.
TEST(FlashRowTimingTest, The28FAlgorithmsGiveUpAfterTheirDatasheetPulseCounts) {
    const FlashRow& row = kRows[std::size(kRows) - 2];
    ASSERT_STREQ(row.chip, "CAT28F010");
    for (const int needed : {25, 26}) {
        const std::string name = "a byte needing " + std::to_string(needed) + " pulses";
        RowBoard b(row, {"weak:0x10:" + std::to_string(needed)});
        auto image = std::vector<std::uint8_t>(64, 0xFF);
        image[0x10] = 0x5A;
        b.t.LoadCode(image);
        b.t.program.deviceCommands.Program_button_Click();
        const bool programs = needed <= 25;
        EXPECT_EQ(b.t.program.lastCommand.CommandOutcome,
                  programs ? Outcome::Succeeded : Outcome::Failed)
            << name;
        EXPECT_EQ(b.Cells()[0x10], programs ? 0x5A : 0xFF) << name;
    }
    for (const int needed : {1000, 1001}) {
        const std::string name = "an array needing " + std::to_string(needed) + " erase pulses";
        RowBoard b(row, {"slow-erase:" + std::to_string(needed)});
        auto* intel = dynamic_cast<sim::Intel28fChip*>(b.t.board.Chip());
        ASSERT_NE(intel, nullptr);
        std::fill(b.Cells().begin(), b.Cells().end(), std::uint8_t{0x00});
        b.t.program.form.EraseFlash_button.Click();
        const bool erases = needed <= 1000;
        EXPECT_EQ(b.t.program.lastCommand.CommandOutcome,
                  erases ? Outcome::Succeeded : Outcome::Failed)
            << name;
        EXPECT_EQ(intel->ErasePulses(), erases ? static_cast<std::uint64_t>(needed) : 1000u)
            << name;
        EXPECT_EQ(Logged(b.t.LogLines(),
                         "*** Erase Failure: 0h still reads 0h after 1000 erase pulses ***"),
                  !erases)
            << name << "\n"
            << Joined(b.t.LogLines());
    }
}

TEST_P(FlashRowTest, AnotherPartsIdentifierIsRefusedNamingBoth) {
    const FlashRow& row = GetParam();
    RowBoard b(row, {std::string("wrong-id:") + row.otherId});
    b.t.LoadCode(SparseImage(row.size, 9));
    b.t.program.deviceCommands.Program_button_Click();
    EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Refused) << row.row;
    EXPECT_TRUE(
        std::all_of(b.Cells().begin(), b.Cells().end(), [](std::uint8_t c) { return c == 0xFF; }))
        << row.row << ": nothing written";
    const auto lines = b.t.LogLines();
    const auto refusal = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("refused") != std::string::npos;
    });
    ASSERT_NE(refusal, lines.end()) << row.row;
    EXPECT_NE(refusal->find(std::string("maker ") + std::string(row.otherId, 2) + "h"),
              std::string::npos)
        << *refusal;
    EXPECT_NE(refusal->find(row.row), std::string::npos) << *refusal;

    b.t.ClearLog();
    b.t.program.form.EraseFlash_button.Click();
    EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Refused) << row.row;
}

INSTANTIATE_TEST_SUITE_P(Rows, FlashRowTest, testing::ValuesIn(kRows),
                         [](const auto& p) { return std::string(p.param.chip); });

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

// In the window the operator is asked about a mismatch: Yes goes on (and
// says so in the log), No refuses as the command line does.
TEST(IdentifierQuestionTest, TheOperatorDecides) {
    struct Case {
        const char* name;
        MsgAnswer answer;
    };
    const Case cases[] = {{"yes", MsgAnswer::Yes}, {"no", MsgAnswer::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BoardProgram t;
        t.Insert("SST39SF040");
        t.Select("Flash AMD AM29F040");
        t.program.flashId.askOnMismatch = true;
        // The erase's safety question first, then the identifier's.
        t.platform.messageBoxAnswers.push_back(MsgAnswer::Ok);
        t.platform.messageBoxAnswers.push_back(c.answer);
        std::fill(t.board.Chip()->Contents().begin(), t.board.Chip()->Contents().end(),
                  std::uint8_t{0});
        t.program.flash.eraseSector = 0;
        t.program.form.EraseFlash_button.Click();
        // Going on, the AMD routine meets an SST part: the erase runs (its
        // status bits may not read as an AMD part's would).
        EXPECT_EQ(t.program.lastCommand.CommandOutcome == Outcome::Refused,
                  c.answer == MsgAnswer::No);
        ASSERT_FALSE(t.platform.messageBoxes.empty());
        const auto& box = t.platform.messageBoxes.back();
        EXPECT_EQ(box.title, "Identifier Check");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_NE(box.text.find("\"Flash AMD AM29F040\""), std::string::npos) << box.text;
        EXPECT_EQ(t.board.Chip()->Contents()[0], c.answer == MsgAnswer::Yes ? 0xFF : 0x00);
    }
}

}  // namespace
}  // namespace voltrix
