/*
 * Runs the command API against a simulated board and checks both what the commands report and what
 * the chip's cells then hold. A test builds an ApiOnBoard, puts a chip in the socket where it
 * needs one, selects a device row and loads an image from a temporary file before it gives
 * commands. Insert hands back a reference to the chip's cells, so a test can prepare or inspect
 * them without going through the API. The tables of cases mostly get a new board per row, so one
 * row's state can't help or spoil the next.
 */
#include "app/command_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "buffers/checksums.h"
#include "sim/chip_factory.h"
#include "support/api_on_board.h"

namespace voltrix {
namespace {

using test::ApiOnBoard;
using test::Pattern;

// One row of each family the board programs.
struct FamilyCase {
    DeviceKey key;
    std::int32_t size;
};
// The sizes are in bytes and serve as the expected lengths of code, image, programming, verify and
// read, so a row has to give the device's full size.
const FamilyCase kFamilies[] = {
    {DeviceKey::Eprom27C256, 32768},    {DeviceKey::Eprom2764, 8192},
    {DeviceKey::EepromX28C256, 32768},  {DeviceKey::FlashAT29C256, 32768},
    {DeviceKey::FlashAM29F010, 131072}, {DeviceKey::Eeprom24C16, 2048},
};

TEST(CommandApiTest, SelectGivesTheRowOrWhyItIsClosed) {
    struct Case {
        DeviceKey key;
        bool available;
        std::int32_t size;
        std::int16_t volts;
    };
    const Case cases[] = {
        {DeviceKey::Eprom27C256, true, 32768, 12},
        {DeviceKey::Eeprom24C16, true, 2048, 0},
        {DeviceKey::FlashAT29F040, false, 0, 0},
        {DeviceKey::Eprom2716, false, 0, 0},
    };
    for (const Case& c : cases) {
        ApiOnBoard t;
        const SelectResult selected = t.api.Select(c.key);
        EXPECT_EQ(selected.available, c.available) << Descriptor(c.key).name;
        // The reason has to be there exactly when the row is closed: an available row with a
        // reason fails here as much as a closed row without one.
        EXPECT_EQ(selected.closedReason.empty(), c.available) << Descriptor(c.key).name;
        // A closed row has no selection to compare; its size and voltage in the table are
        // placeholders.
        if (!c.available)
            continue;
        const SelectionRecord s = t.api.Selection();
        EXPECT_EQ(s.device, c.key);
        EXPECT_EQ(s.size, c.size);
        EXPECT_EQ(s.programmingVoltage, c.volts) << Descriptor(c.key).name;
    }
}

TEST(CommandApiTest, ProgramWritesEveryFamilyAndSaysHowMuch) {
    for (const FamilyCase& c : kFamilies) {
        ApiOnBoard t;
        // Has to stay a reference: a copy would not show what programming does to the chip.
        std::vector<std::uint8_t>& cells = t.Insert(c.key);
        t.Select(c.key);
        const std::vector<std::uint8_t> image = Pattern(static_cast<std::size_t>(c.size), 1);
        const LoadResult loaded = t.api.LoadCode(t.WriteFile("image.bin", image));
        ASSERT_TRUE(loaded.loaded) << Descriptor(c.key).name;
        EXPECT_EQ(loaded.codeLength, c.size);
        EXPECT_EQ(loaded.imageLength, static_cast<std::size_t>(c.size));
        // Worked out from the bytes written to the file, not from the loaded buffer, so a load
        // that changed a byte would show.
        const ImageSums sums = ComputeImageSums(image.data(), image.size());
        EXPECT_EQ(loaded.sums.sum16, sums.sum16);
        EXPECT_EQ(loaded.sums.crc32, sums.crc32);

        const ProgramResult result = t.api.Program({});
        EXPECT_EQ(result.outcome, Outcome::Succeeded) << Descriptor(c.key).name;
        EXPECT_TRUE(result.offered);
        EXPECT_EQ(result.stage, CommandStage::None);
        EXPECT_EQ(result.bytesWritten, c.size) << Descriptor(c.key).name;
        EXPECT_FALSE(result.programFailed);
        EXPECT_EQ(result.refusal, Refusal::None);
        // Looks at the cells themselves, so programming is judged apart from the API's own Verify
        // and Read that follow.
        EXPECT_TRUE(std::equal(image.begin(), image.end(), cells.begin()))
            << Descriptor(c.key).name;

        const VerifyResult verify = t.api.Verify();
        EXPECT_EQ(verify.outcome, Outcome::Succeeded) << Descriptor(c.key).name;
        EXPECT_EQ(verify.length, c.size);
        EXPECT_EQ(verify.total, 0);
        EXPECT_TRUE(verify.differences.empty());

        const ChipReadResult read = t.api.Read();
        EXPECT_EQ(read.outcome, Outcome::Succeeded) << Descriptor(c.key).name;
        EXPECT_EQ(read.bytes, c.size);
        EXPECT_EQ(read.imageLength, static_cast<std::size_t>(c.size));
        // The checksum of what was read has to match that of the original image, which ties file,
        // chip and read together.
        EXPECT_EQ(read.sums.crc32, sums.crc32);
    }
}

// Each stage that can end a program command names itself, with the
// values the front ends report.
TEST(CommandApiTest, AFailedProgramNamesItsStageAndWhere) {
    struct Case {
        const char* name;
        DeviceKey key;
        std::vector<std::string> faults;
        bool blankCheck;
        bool chipHoldsImage;
        CommandStage stage;
    };
    // The rows fail at three different points: a cell that can't take its bit while programming, a
    // full chip at the blank check, and a chip that ignores writes, which shows only at the
    // verify. The faults are given to Insert as text.
    const Case cases[] = {
        {"a stuck bit",
         DeviceKey::Eprom27C256,
         {"stuck:0x10:0:0"},
         false,
         false,
         CommandStage::Programming},
        {"a chip that is not blank",
         DeviceKey::Eprom27C256,
         {},
         true,
         true,
         CommandStage::BlankCheck},
        {"a write-protected serial EEPROM",
         DeviceKey::Eeprom24C16,
         {"write-protect"},
         false,
         false,
         CommandStage::Verifying},
    };
    for (const Case& c : cases) {
        ApiOnBoard t;
        std::vector<std::uint8_t>& cells = t.Insert(c.key, c.faults);
        t.Select(c.key);
        const std::vector<std::uint8_t> image =
            Pattern(static_cast<std::size_t>(t.api.Selection().size), 1);
        // Filling the chip with the very image to be programmed shows that the blank check looks
        // at the chip alone: the contents would verify, yet the command has to stop before
        // programming.
        if (c.chipHoldsImage)
            std::copy(image.begin(), image.end(), cells.begin());
        ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", image)).loaded);
        const ProgramResult result = t.api.Program({c.blankCheck, true});
        EXPECT_EQ(result.outcome, Outcome::Failed) << c.name;
        EXPECT_EQ(result.stage, c.stage) << c.name;
        // The result carries separate fields for the stages, so only those of the stage expected
        // in this row are looked at.
        switch (c.stage) {
            case CommandStage::Programming:
                EXPECT_TRUE(result.programFailed) << c.name;
                EXPECT_EQ(result.failedAddress, 0x10) << c.name;
                EXPECT_EQ(result.wrote, image[0x10]) << c.name;
                // Bit 0 at address 0x10 is stuck at 0, so the byte comes back with that bit
                // cleared: 0x33 would read as 0x32. The pattern needs that bit set there, or the
                // byte would program without a failure.
                EXPECT_EQ(result.readBack, image[0x10] & 0xFE) << c.name;
                break;
            case CommandStage::BlankCheck:
                // The image sits in the chip from its first cell, so the check has to stop at
                // address 0. This relies on the pattern's first byte not being 0xFF, the blank
                // value.
                EXPECT_EQ(result.blank.failingAddress, 0) << c.name;
                EXPECT_EQ(result.blank.found, image[0]) << c.name;
                break;
            case CommandStage::Verifying:
                EXPECT_GT(result.verify.total, 0) << c.name;
                EXPECT_EQ(result.verify.length, 2048) << c.name;
                ASSERT_FALSE(result.verify.differences.empty()) << c.name;
                // The address itself isn't fixed: a pattern byte of 0xFF would match the unwritten
                // cell and not be listed. What has to hold is that the expected byte belongs to
                // the address given.
                EXPECT_EQ(result.verify.differences[0].expected,
                          image[static_cast<std::size_t>(result.verify.differences[0].address)]);
                // The protected chip kept its blank cells.
                EXPECT_EQ(result.verify.differences[0].found, 0xFF) << c.name;
                break;
            // No row expects these stages; they are named so that the switch covers the whole
            // enumeration.
            case CommandStage::Erasing:
            case CommandStage::None:
                break;
        }
    }
}

TEST(CommandApiTest, BlankCheckAndVerifyNameTheFirstByteThatDiffers) {
    for (const FamilyCase& c : kFamilies) {
        ApiOnBoard t;
        std::vector<std::uint8_t>& cells = t.Insert(c.key);
        t.Select(c.key);
        // The inserted chip starts blank, which the second check below depends on: the one byte
        // changed is then the first that can fail.
        const BlankResult blank = t.api.BlankCheck();
        EXPECT_EQ(blank.outcome, Outcome::Succeeded) << Descriptor(c.key).name;

        // Past the middle and off a round address: 16387 for 32768 bytes, 1027 for 2048. A result
        // left at 0 or a check of the first half alone can't pass.
        const std::int32_t at = c.size / 2 + 3;
        cells[static_cast<std::size_t>(at)] = 0x5A;
        const BlankResult notBlank = t.api.BlankCheck();
        EXPECT_EQ(notBlank.outcome, Outcome::Failed) << Descriptor(c.key).name;
        EXPECT_EQ(notBlank.failingAddress, at) << Descriptor(c.key).name;
        EXPECT_EQ(notBlank.found, 0x5A) << Descriptor(c.key).name;

        // An image of 0xFF throughout agrees with the blank cells, so the changed byte is the
        // single difference a verify can find.
        const std::vector<std::uint8_t> image(static_cast<std::size_t>(c.size), 0xFF);
        ASSERT_TRUE(t.api.LoadCode(t.WriteFile("blank.bin", image)).loaded);
        const VerifyResult verify = t.api.Verify();
        EXPECT_EQ(verify.outcome, Outcome::Failed) << Descriptor(c.key).name;
        EXPECT_EQ(verify.total, 1) << Descriptor(c.key).name;
        // One difference fits in the list, so the list is the whole of it; the test after this one
        // covers a list that was cut.
        EXPECT_TRUE(verify.Complete());
        ASSERT_EQ(verify.differences.size(), 1u) << Descriptor(c.key).name;
        EXPECT_EQ(verify.differences[0].address, at);
        EXPECT_EQ(verify.differences[0].expected, 0xFF);
        EXPECT_EQ(verify.differences[0].found, 0x5A);
    }
}

// A verify that lists only the first differences gives all of them after
// a second read.
TEST(CommandApiTest, AllDifferencesReadsTheChipAgainPastTheList) {
    ApiOnBoard t;
    std::vector<std::uint8_t>& cells = t.Insert(DeviceKey::Eprom27C256);
    t.Select(DeviceKey::Eprom27C256);
    const std::vector<std::uint8_t> image = Pattern(32768, 2);
    // With zeros in the chip, an address differs exactly where the image isn't zero, which is what
    // the count below relies on.
    std::fill(cells.begin(), cells.begin() + 32768, 0x00);
    ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", image)).loaded);
    const VerifyResult verify = t.api.Verify();
    ASSERT_EQ(verify.outcome, Outcome::Failed);
    const auto differing = std::count_if(image.begin(), image.end(), [](auto b) { return b != 0; });
    EXPECT_EQ(verify.total, differing);
    // A condition for the rest of the test: if the verify already listed all differences, the
    // second read would prove nothing.
    ASSERT_FALSE(verify.Complete());
    const DifferencesResult all = t.api.AllDifferences();
    ASSERT_TRUE(all.read);
    // The size is compared before the entries, as the loop below would also pass on a short list.
    ASSERT_EQ(static_cast<std::int64_t>(all.differences.size()), differing);
    for (const ByteDifference& d : all.differences) {
        EXPECT_EQ(d.expected, image[static_cast<std::size_t>(d.address)]);
        EXPECT_EQ(d.found, 0x00);
    }
}

TEST(CommandApiTest, LoadCodeSaysHowTheFileFitsTheDevice) {
    struct Case {
        const char* name;
        std::size_t size;
        bool loaded;
        bool fitText;
        std::int64_t firstProgrammed;
    };
    // A file of the device's size or less has its data within reach and reports -1. The long one
    // has nothing but 0xFF in its first 32768 bytes, so the first byte that says anything is at
    // offset 32768, beyond the device. Of the three, only the short file gets a text about the
    // fit.
    const Case cases[] = {
        {"the device's size", 32768, true, false, -1},
        {"shorter", 1000, true, true, -1},
        {"twice as long, data in the upper half", 65536, true, false, 32768},
    };
    for (const Case& c : cases) {
        ApiOnBoard t;
        t.Select(DeviceKey::Eprom27C256);
        // 0xFF stands for unprogrammed, so the single 0x12 set below is the file's only data.
        std::vector<std::uint8_t> bytes(c.size, 0xFF);
        if (c.size > 32768)
            bytes[32768] = 0x12;
        else
            bytes[0] = 0x12;
        const LoadResult loaded = t.api.LoadCode(t.WriteFile("file.bin", bytes));
        EXPECT_EQ(loaded.loaded, c.loaded) << c.name;
        // The code length follows the file, 65536 for the long one, while the image length stays
        // at the device's 32768.
        EXPECT_EQ(loaded.codeLength, static_cast<std::int32_t>(c.size)) << c.name;
        EXPECT_EQ(loaded.imageLength, 32768u) << c.name;
        EXPECT_EQ(!loaded.fitText.empty(), c.fitText) << c.name;
        EXPECT_EQ(loaded.firstProgrammed, c.firstProgrammed) << c.name;
    }
    ApiOnBoard t;
    t.Select(DeviceKey::Eprom27C256);
    // An Intel HEX record that announces 16 data bytes at address 0 and then goes on with letters
    // that aren't hex digits, so the load has to be refused with no code length.
    const std::string text = ":10000000XX\n";
    const LoadResult refused =
        t.api.LoadCode(t.WriteFile("bad.hex", std::vector<std::uint8_t>(text.begin(), text.end())));
    EXPECT_FALSE(refused.loaded);
    EXPECT_EQ(refused.codeLength, 0);
}

// A format named goes both ways: a save writes it whatever the name, and a
// load takes only a file of it, leaving the buffer as it was otherwise.
TEST(CommandApiTest, SaveAndLoadCodeInTheFormatNamed) {
    ApiOnBoard t;
    t.Select(DeviceKey::Eprom27C256);
    const std::vector<std::uint8_t> image = Pattern(32768, 3);
    ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", image)).loaded);
    // The two names point at the wrong formats, .bin for Intel HEX and .hex for S-records, so a
    // choice made by extension would fail the checks below.
    const std::string hex = (t.temp.path() / "saved.bin").string();
    const std::string srec = (t.temp.path() / "saved.hex").string();
    ASSERT_TRUE(t.api.SaveCode(hex, LoadFileFormat::IntelHex));
    ASSERT_TRUE(t.api.SaveCode(srec, LoadFileFormat::SRecord));
    // rfind with position 0 tests only the start of the text. An Intel HEX file of this image
    // begins with a record of 16 bytes at address 0, an S-record file with its S0 header.
    EXPECT_EQ(t.temp.Read("saved.bin").rfind(":10000000", 0), 0u);
    EXPECT_EQ(t.temp.Read("saved.hex").rfind("S0", 0), 0u);

    struct Case {
        const char* name;
        std::string path;
        ChosenFormat format;
        bool loaded;
    };
    const Case cases[] = {
        {"Intel HEX named .bin, read as such", hex, LoadFileFormat::IntelHex, true},
        {"S-records named .hex, read as such", srec, LoadFileFormat::SRecord, true},
        {"S-records asked for, Intel HEX given", hex, LoadFileFormat::SRecord, false},
        {"Intel HEX asked for, raw bytes given", t.WriteFile("raw.bin", image),
         LoadFileFormat::IntelHex, false},
    };
    for (const Case& c : cases) {
        // A file refused must leave the buffer holding the image.
        ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", image)).loaded);
        const LoadResult loaded = t.api.LoadCode(c.path, c.format);
        EXPECT_EQ(loaded.loaded, c.loaded) << c.name;
        // Holds for both outcomes: an accepted file is a saved copy of the image, and a refused
        // one has to leave the image loaded just above.
        EXPECT_TRUE(std::equal(image.begin(), image.end(), t.api.CodeBytes())) << c.name;
    }
}

TEST(CommandApiTest, EraseAndIdentifyAnswerForTheirRowsOnly) {
    // key is the row selected and chip the part in the socket; they differ in one case, where the
    // erase has to be refused for that reason.
    struct Case {
        DeviceKey key;
        DeviceKey chip;
        bool offered;
        Outcome erased;
        Refusal refusal;
        bool identified;  // the identifier entry is offered
        // The socket chip's identifier, from its datasheet; 0, 0: not checked.
        std::uint8_t maker, device;
    };
    // The last row separates two kinds of refusal: an EPROM row doesn't offer the erase at all, so
    // the outcome is Refused but no Refusal is named. In the row before it the command is offered
    // and then refused because another part answers.
    const Case cases[] = {
        {DeviceKey::EepromX28C256, DeviceKey::EepromX28C256, true, Outcome::Succeeded,
         Refusal::None, true, 0, 0},
        {DeviceKey::FlashAM29F010, DeviceKey::FlashAM29F010, true, Outcome::Succeeded,
         Refusal::None, true, 0x01, 0x20},
        {DeviceKey::FlashAM29F010, DeviceKey::FlashSST39SF010A, true, Outcome::Refused,
         Refusal::OtherPart, true, 0xBF, 0xB5},
        {DeviceKey::Eprom27C256, DeviceKey::Eprom27C256, false, Outcome::Refused, Refusal::None,
         false, 0, 0},
    };
    for (const Case& c : cases) {
        ApiOnBoard t;
        std::vector<std::uint8_t>& cells = t.Insert(c.chip);
        // Zeros in all cells make an erase visible as a change to 0xFF; a blank chip would look
        // erased even if nothing had been done.
        std::fill(cells.begin(), cells.end(), 0x00);
        t.Select(c.key);
        const CommandResult erased = t.api.Erase({});
        EXPECT_EQ(erased.offered, c.offered) << Descriptor(c.key).name;
        EXPECT_EQ(erased.outcome, c.erased) << Descriptor(c.key).name;
        EXPECT_EQ(erased.refusal, c.refusal) << Descriptor(c.key).name;
        EXPECT_EQ(erased.refusalReason.empty(), c.refusal == Refusal::None);
        const bool wiped =
            std::all_of(cells.begin(), cells.end(), [](auto b) { return b == 0xFF; });
        // Works both ways: a refused erase must not leave the chip blank.
        EXPECT_EQ(wiped, c.erased == Outcome::Succeeded) << Descriptor(c.key).name;

        const IdentifyResult id = t.api.Identify();
        EXPECT_EQ(id.offered, c.identified) << Descriptor(c.key).name;
        // A maker of 0 means the row gives no identifier to compare, though the entry still has to
        // be offered.
        if (!c.identified || c.maker == 0)
            continue;
        EXPECT_EQ(id.outcome, Outcome::Succeeded) << Descriptor(c.key).name;
        // The identifier is that of the chip in the socket, not of the row selected: with the
        // other part inserted it has to be 0xBF, 0xB5.
        EXPECT_EQ(id.maker, c.maker) << Descriptor(c.key).name;
        EXPECT_EQ(id.device, c.device) << Descriptor(c.key).name;
    }
}

TEST(CommandApiTest, DetectFindsEachModel) {
    for (const int model : {4, 5, 6}) {
        ApiOnBoard t(model);
        const DetectResult found = t.api.Detect();
        EXPECT_TRUE(found.Found()) << model;
        EXPECT_EQ(found.board.model, model);
        // 0x378 is the usual base address of the first parallel port on a PC.
        EXPECT_EQ(found.board.foundPort, 0x378);
        EXPECT_EQ(found.board.accessProblem, "");
    }
}

TEST(CommandApiTest, TheDeviceViewShowsTheChipPageByPage) {
    ApiOnBoard t;
    std::vector<std::uint8_t>& cells = t.Insert(DeviceKey::Eprom27C256);
    const std::vector<std::uint8_t> image = Pattern(32768, 3);
    // The image goes straight into the cells and LoadCode isn't called, so the pages can't come
    // from a loaded code file.
    std::copy(image.begin(), image.end(), cells.begin());
    t.Select(DeviceKey::Eprom27C256);
    ASSERT_TRUE(t.api.ShowDevice().offered);
    // The first page, one in the middle and the last: 32768 bytes make 128 pages of 256, numbered
    // 0 to 127.
    for (const int page : {0, 5, 127}) {
        const PageResult shown = t.api.ShowDevicePage(page);
        ASSERT_EQ(shown.bytes.size(), 256u);
        // Page 5 has to show the bytes from 5 * 256 = 1280 up to 1535; the size asserted above
        // keeps the comparison from passing on an empty page.
        EXPECT_TRUE(std::equal(shown.bytes.begin(), shown.bytes.end(), image.begin() + page * 256))
            << page;
        EXPECT_FALSE(shown.text.empty());
    }
}

}  // namespace
}  // namespace voltrix
