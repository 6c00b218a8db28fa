#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/api_on_board.h"

namespace voltrix {
namespace {

using test::ApiOnBoard;
using test::Pattern;

bool AllFF(const std::vector<std::uint8_t>& cells, std::size_t from, std::size_t to) {
    return std::all_of(cells.begin() + static_cast<std::ptrdiff_t>(from),
                       cells.begin() + static_cast<std::ptrdiff_t>(to),
                       [](std::uint8_t b) { return b == 0xFF; });
}

// The row's chip in the socket, holding another image, and selected; its
// cells, and the image they held.
std::vector<std::uint8_t>& HoldingAnotherImage(ApiOnBoard& t, DeviceKey key,
                                               std::vector<std::uint8_t>& before,
                                               const std::vector<std::string>& faults = {}) {
    std::vector<std::uint8_t>& cells = t.Insert(key, faults);
    t.Select(key);
    before = Pattern(cells.size(), 2);
    std::copy(before.begin(), before.end(), cells.begin());
    return cells;
}

bool Logged(const ApiOnBoard& t, const std::string& text) {
    return t.api.LogText().find(text) != std::string::npos;
}

// A chip that holds another image is programmed over it: with the erase
// asked for first, the file lands whole; the sectors mode erases only the
// sectors up to the file's end, and the rest of the chip keeps what it held.
TEST(EraseFirstTest, ProgramAfterTheEraseWritesOverAnotherImage) {
    struct Case {
        const char* name;
        DeviceKey key;
        EraseFirst erase;
        std::size_t fileBytes;
        bool wholeChip;
        std::uint32_t erasedEnd;  // one past the erased range
    };
    const Case cases[] = {
        {"29F chip erase", DeviceKey::FlashAM29F010, EraseFirst::Chip, 131072, true, 131072},
        // 16 KiB sectors: 40000 bytes end in sector 2.
        {"29F sectors", DeviceKey::FlashAM29F010, EraseFirst::Sectors, 40000, false, 49152},
        // 4 KiB sectors: one byte past the first sector takes the second.
        {"39SF sectors", DeviceKey::FlashSST39SF010A, EraseFirst::Sectors, 4097, false, 8192},
        {"64 KiB sectors", DeviceKey::FlashAM29F040, EraseFirst::Sectors, 65536, false, 65536},
        {"AT29C256", DeviceKey::FlashAT29C256, EraseFirst::Chip, 32768, true, 32768},
        {"28F010 quick erase", DeviceKey::FlashCAT28F010, EraseFirst::Chip, 131072, true, 131072},
        {"X28C256", DeviceKey::EepromX28C256, EraseFirst::Chip, 20000, true, 32768},
        {"CAT28C256", DeviceKey::EepromCAT28C256, EraseFirst::Chip, 32768, true, 32768},
        {"24C16", DeviceKey::Eeprom24C16, EraseFirst::Chip, 1000, true, 2048},
        {"24C512", DeviceKey::Eeprom24C512, EraseFirst::Chip, 65536, true, 65536},
    };
    for (const Case& c : cases) {
        ApiOnBoard t;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t>& cells = HoldingAnotherImage(t, c.key, before);
        const std::vector<std::uint8_t> image = Pattern(c.fileBytes, 1);
        ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", image)).loaded) << c.name;

        const ProgramResult result = t.api.Program({false, true, c.erase});
        EXPECT_EQ(result.outcome, Outcome::Succeeded) << c.name << "\n" << t.api.LogText();
        EXPECT_TRUE(result.erased) << c.name;
        EXPECT_EQ(result.erasedSpan.wholeChip, c.wholeChip) << c.name;
        EXPECT_EQ(result.erasedSpan.start, 0u) << c.name;
        EXPECT_EQ(result.erasedSpan.end, c.erasedEnd) << c.name;
        EXPECT_TRUE(std::equal(image.begin(), image.end(), cells.begin())) << c.name;
        // The page parts write the whole chip: FFh past the file either way.
        const bool pagePart = c.key == DeviceKey::FlashAT29C256 ||
                              Descriptor(c.key).algorithm == ProgramAlgorithm::P28C256;
        EXPECT_TRUE(AllFF(cells, c.fileBytes, pagePart ? cells.size() : c.erasedEnd)) << c.name;
        const auto kept = static_cast<std::ptrdiff_t>(pagePart ? cells.size() : c.erasedEnd);
        EXPECT_TRUE(std::equal(cells.begin() + kept, cells.end(), before.begin() + kept))
            << c.name << ": past the erase the chip keeps what it held";
    }
}

// Without the erase, the flash byte loop fails at the first byte whose 1
// the chip holds as 0, and says the chip is not erased there; an EPROM's
// message names ultraviolet light instead of the erase, and a one-time
// programmable one says that it cannot be erased at all.
TEST(EraseFirstTest, AFailureOnABitThatShouldRiseSaysTheChipIsNotErased) {
    struct Case {
        DeviceKey key;
        bool notErased;
        const char* advice;
    };
    const Case cases[] = {
        {DeviceKey::FlashAM29F010, true, "tick \"Erase before programming\""},
        {DeviceKey::FlashSST39SF010A, true, "Erase the chip first (Erase Flsh)"},
        {DeviceKey::Eprom27C256, true, "A UV EPROM is erased under ultraviolet light"},
        {DeviceKey::Eprom27C080Otp, true,
         "A one-time programmable EPROM has no window and cannot be erased"},
    };
    for (const Case& c : cases) {
        ApiOnBoard t;
        std::vector<std::uint8_t>& cells = t.Insert(c.key);
        t.Select(c.key);
        std::fill(cells.begin(), cells.end(), std::uint8_t{0x00});
        const std::vector<std::uint8_t> image = Pattern(cells.size(), 1);
        ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", image)).loaded);
        const ProgramResult result = t.api.Program({false, true});
        const std::string name(Descriptor(c.key).name);
        EXPECT_EQ(result.outcome, Outcome::Failed) << name;
        EXPECT_EQ(result.stage, CommandStage::Programming) << name;
        EXPECT_EQ(result.notErased, c.notErased) << name;
        EXPECT_FALSE(result.erased) << name;
        EXPECT_TRUE(Logged(t, "the chip is not erased there")) << name;
        EXPECT_TRUE(Logged(t, c.advice)) << name << "\n" << t.api.LogText();
    }
}

// An erase the row cannot take is refused before the question and before
// any chip cycle: the chip keeps every byte and sees no programming.
TEST(EraseFirstTest, AnEraseTheRowCannotTakeIsRefusedBeforeAnyChipCycle) {
    struct Case {
        DeviceKey key;
        EraseFirst erase;
        Refusal refusal;
        const char* why;
    };
    const Case cases[] = {
        {DeviceKey::Eprom27C256, EraseFirst::Chip, Refusal::NoErase, "is a UV EPROM"},
        {DeviceKey::Eprom27C010, EraseFirst::Sectors, Refusal::NoErase, "is a UV EPROM"},
        {DeviceKey::Eprom27C080Otp, EraseFirst::Chip, Refusal::NoErase,
         "is a one-time programmable EPROM: it has no window and cannot be erased"},
        {DeviceKey::FlashAT29C256, EraseFirst::Sectors, Refusal::NoSectorErase,
         "no sectors that erase on their own"},
        {DeviceKey::EepromX28C256, EraseFirst::Sectors, Refusal::NoSectorErase,
         "no sectors that erase on their own"},
        {DeviceKey::Eeprom24C16, EraseFirst::Sectors, Refusal::NoSectorErase,
         "no sectors that erase on their own"},
    };
    for (const Case& c : cases) {
        ApiOnBoard t;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t>& cells = HoldingAnotherImage(t, c.key, before);
        ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", Pattern(cells.size(), 1))).loaded);
        const std::size_t questions = t.platform.messageBoxes.size();
        const std::uint64_t accessesBefore = t.board.AccessCount();

        const ProgramResult result = t.api.Program({false, true, c.erase});
        const std::string name(Descriptor(c.key).name);
        EXPECT_EQ(result.outcome, Outcome::Refused) << name;
        EXPECT_EQ(result.refusal, c.refusal) << name;
        EXPECT_NE(result.refusalReason.find(c.why), std::string::npos) << result.refusalReason;
        EXPECT_FALSE(result.erased) << name;
        EXPECT_EQ(t.platform.messageBoxes.size(), questions) << name << ": no question asked";
        EXPECT_EQ(t.board.AccessCount(), accessesBefore) << name << ": no port access";
        EXPECT_EQ(cells, before) << name;
    }
}

// Erase of a parallel or serial EEPROM writes FFh into every byte and reads
// the part back; a part that keeps a byte is a failed erase.
TEST(EraseFirstTest, EraseOfAnEepromFillsItWithFFAndReadsItBack) {
    struct Case {
        DeviceKey key;
        std::vector<std::string> faults;
        Outcome outcome;
        const char* logged;
    };
    const Case cases[] = {
        {DeviceKey::EepromX28C256, {}, Outcome::Succeeded, "every byte reads FFh"},
        {DeviceKey::EepromCAT28C256, {}, Outcome::Succeeded, "every byte reads FFh"},
        {DeviceKey::Eeprom24C01, {}, Outcome::Succeeded, "Serial Eeprom Erased"},
        {DeviceKey::Eeprom24C16, {}, Outcome::Succeeded, "Serial Eeprom Erased"},
        {DeviceKey::Eeprom24C64, {}, Outcome::Succeeded, "Serial Eeprom Erased"},
        {DeviceKey::Eeprom24C16, {"write-protect"}, Outcome::Failed, "*** Erase Failure: 0000h"},
        {DeviceKey::Eeprom24C16, {"silent"}, Outcome::Failed, "does not Acknowledge"},
    };
    for (const Case& c : cases) {
        ApiOnBoard t;
        std::vector<std::uint8_t>& cells = t.Insert(c.key, c.faults);
        t.Select(c.key);
        const std::string name(Descriptor(c.key).name);
        std::fill(cells.begin(), cells.end(), std::uint8_t{0x5A});
        const CommandResult erased = t.api.Erase({});
        EXPECT_EQ(erased.outcome, c.outcome) << name << "\n" << t.api.LogText();
        EXPECT_TRUE(Logged(t, c.logged)) << name << "\n" << t.api.LogText();
        EXPECT_EQ(AllFF(cells, 0, cells.size()), c.outcome == Outcome::Succeeded) << name;
        EXPECT_EQ(t.api.ErrorAlertRaised(), c.outcome == Outcome::Failed) << name;
    }
}

// The sectors a file covers include one the part keeps protected: the run
// is refused before any sector is erased or any byte written.
TEST(EraseFirstTest, AProtectedSectorInTheFileRefusesTheRun) {
    ApiOnBoard t;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t>& cells =
        HoldingAnotherImage(t, DeviceKey::FlashAM29F040, before, {"protected-sector:1"});
    ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", Pattern(0x18000, 1))).loaded);
    const ProgramResult result = t.api.Program({false, true, EraseFirst::Sectors});
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.refusal, Refusal::ProtectedSector);
    EXPECT_NE(result.refusalReason.find("sector 1 (10000h-1FFFFh) is protected"), std::string::npos)
        << result.refusalReason;
    EXPECT_EQ(cells, before);
}

}  // namespace
}  // namespace voltrix
