#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_api.h"
#include "support/api_on_board.h"

namespace voltrix {
namespace {

using test::ApiOnBoard;
using test::Pattern;

// Counts the board's port accesses: a walk over N bytes makes a few per byte.
class AccessCount : public sim::PortObserver {
  public:
    void PortAccessed(bool, std::uint16_t, std::uint8_t, std::uint64_t) override { ++count; }
    std::uint64_t count = 0;
};

// One row of each family, and the write page its range widens to (the
// AT29C256 writes whole 64-byte sectors, the others only the range's bytes).
struct Family {
    DeviceKey key;
    std::int32_t size;
    std::int32_t checkedPage;  // the blank check covers whole pages of this size
    std::int32_t writtenPage;  // programming writes whole pages of this size
};
const Family kFamilies[] = {
    {DeviceKey::Eprom27C256, 32768, 1, 1},    {DeviceKey::FlashAM29F010, 131072, 1, 1},
    {DeviceKey::EepromX28C256, 32768, 64, 1}, {DeviceKey::FlashAT29C256, 32768, 64, 64},
    {DeviceKey::Eeprom24C16, 2048, 16, 1},
};

// The ranges of every family: its first byte, its last byte, and a span
// that starts and ends inside pages of every size.
struct Span {
    const char* name;
    std::int32_t first;
    std::int32_t last;  // -1 counted from the device's end
};
const Span kSpans[] = {
    {"the first byte", 0, 0},
    {"the last byte", -1, -1},
    {"inside pages", 0x123, 0x1C4},
};

RangeRecord SetSpan(ApiOnBoard& t, const Span& span, std::int32_t size) {
    const std::int32_t first = span.first < 0 ? size + span.first : span.first;
    const std::int32_t last = span.last < 0 ? size + span.last : span.last;
    const RangeResult set = t.api.SetRange(
        {static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(last), false});
    EXPECT_TRUE(set.accepted) << set.refusal;
    return set.range;
}

// first .. end - 1 widened to whole pages of page bytes.
bool InPages(std::int32_t address, const RangeRecord& r, std::int32_t page) {
    return address >= r.first / page * page && address < (r.last / page + 1) * page;
}

std::string Where(const Family& f, const Span& s) {
    return std::string(Descriptor(f.key).name) + ", " + s.name;
}

TEST(CommandRangeTest, ProgramWritesOnlyTheRangesBytes) {
    for (const bool fast : {false, true})
        for (const Family& f : kFamilies)
            for (const Span& s : kSpans) {
                ApiOnBoard t;
                std::vector<std::uint8_t>& cells = t.Insert(f.key);
                // The EEPROMs hold data already, which must survive outside the
                // range; the EPROM and the flash parts are erased.
                const bool rewritable = f.key == DeviceKey::EepromX28C256 ||
                                        f.key == DeviceKey::Eeprom24C16 ||
                                        f.key == DeviceKey::FlashAT29C256;
                if (rewritable) {
                    const std::vector<std::uint8_t> before = Pattern(cells.size(), 5);
                    std::copy(before.begin(), before.end(), cells.begin());
                }
                const std::vector<std::uint8_t> before = cells;
                t.Select(f.key);
                ProgramOptions options;
                options.fast = fast;
                ASSERT_TRUE(t.api.SetOptions(options).accepted);
                const std::vector<std::uint8_t> image =
                    Pattern(static_cast<std::size_t>(f.size), 1);
                ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", image)).loaded);
                const RangeRecord r = SetSpan(t, s, f.size);

                const ProgramResult result = t.api.Program({});
                EXPECT_EQ(result.outcome, Outcome::Succeeded)
                    << Where(f, s) << (fast ? ", fast" : "");
                EXPECT_TRUE(result.range.set);
                EXPECT_EQ(result.range.first, r.first);
                EXPECT_EQ(result.range.last, r.last);
                EXPECT_EQ(result.bytesWritten, r.Length()) << Where(f, s);
                EXPECT_EQ(result.verify.length, 0);  // no failed verify
                for (std::int32_t a = 0; a < f.size; ++a) {
                    const auto i = static_cast<std::size_t>(a);
                    const std::uint8_t want = InPages(a, r, f.writtenPage) ? image[i] : before[i];
                    ASSERT_EQ(cells[i], want) << Where(f, s) << " at " << a;
                }
            }
}

TEST(CommandRangeTest, ReadTakesOnlyTheRangeFromTheChip) {
    for (const Family& f : kFamilies)
        for (const Span& s : kSpans) {
            ApiOnBoard t;
            std::vector<std::uint8_t>& cells = t.Insert(f.key);
            const std::vector<std::uint8_t> chip = Pattern(cells.size(), 3);
            std::copy(chip.begin(), chip.end(), cells.begin());
            t.Select(f.key);
            AccessCount whole;
            t.board.SetPortObserver(&whole);
            ASSERT_EQ(t.api.Read().outcome, Outcome::Succeeded);

            const RangeRecord r = SetSpan(t, s, f.size);
            AccessCount ranged;
            t.board.SetPortObserver(&ranged);
            const ChipReadResult read = t.api.Read();
            t.board.SetPortObserver(nullptr);
            EXPECT_EQ(read.outcome, Outcome::Succeeded) << Where(f, s);
            EXPECT_EQ(read.bytes, r.Length());
            EXPECT_EQ(read.imageLength, static_cast<std::size_t>(r.Length()));
            EXPECT_TRUE(read.range.set);
            // The range's bytes are the chip's; the buffer holds FFh elsewhere.
            const std::uint8_t* code = t.api.CodeBytes();
            for (std::int32_t a = 0; a < f.size; ++a) {
                const auto i = static_cast<std::size_t>(a);
                const std::uint8_t want = a >= r.first && a <= r.last ? chip[i] : 0xFF;
                ASSERT_EQ(code[i], want) << Where(f, s) << " at " << a;
            }
            // A walk over a few bytes does not walk the chip.
            EXPECT_LT(ranged.count * 8, whole.count) << Where(f, s);
        }
}

TEST(CommandRangeTest, BlankCheckCoversTheRangesPages) {
    for (const Family& f : kFamilies) {
        const Span& s = kSpans[2];
        // A byte just before the range, in the page the range starts in.
        {
            ApiOnBoard t;
            std::vector<std::uint8_t>& cells = t.Insert(f.key);
            cells[0x122] = 0x00;
            t.Select(f.key);
            SetSpan(t, s, f.size);
            const BlankResult blank = t.api.BlankCheck();
            const bool paged = f.checkedPage > 1;
            EXPECT_EQ(blank.outcome, paged ? Outcome::Failed : Outcome::Succeeded) << Where(f, s);
            if (paged) {
                EXPECT_EQ(blank.failingAddress, 0x122) << Where(f, s);
            }
            EXPECT_TRUE(blank.range.set);
        }
        // A byte outside every page of the range, and the range's last byte.
        for (const std::int32_t at : {0x300, 0x1C4}) {
            ApiOnBoard t;
            std::vector<std::uint8_t>& cells = t.Insert(f.key);
            cells[static_cast<std::size_t>(at)] = 0x5A;
            t.Select(f.key);
            SetSpan(t, s, f.size);
            const BlankResult blank = t.api.BlankCheck();
            const bool inside = at == 0x1C4;
            EXPECT_EQ(blank.outcome, inside ? Outcome::Failed : Outcome::Succeeded)
                << Where(f, s) << " at " << at;
            if (inside) {
                EXPECT_EQ(blank.failingAddress, at);
                EXPECT_EQ(blank.found, 0x5A);
            }
        }
    }
}

TEST(CommandRangeTest, VerifyComparesTheRangeOnly) {
    for (const Family& f : kFamilies)
        for (const Span& s : kSpans) {
            ApiOnBoard t;
            std::vector<std::uint8_t>& cells = t.Insert(f.key);
            const std::vector<std::uint8_t> image = Pattern(cells.size(), 2);
            std::copy(image.begin(), image.end(), cells.begin());
            t.Select(f.key);
            ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", image)).loaded);
            const RangeRecord r = SetSpan(t, s, f.size);
            // Every byte outside the range differs.
            for (std::int32_t a = 0; a < f.size; ++a)
                if (a < r.first || a > r.last)
                    cells[static_cast<std::size_t>(a)] ^= 0xFF;
            const VerifyResult matched = t.api.Verify();
            EXPECT_EQ(matched.outcome, Outcome::Succeeded) << Where(f, s);
            EXPECT_EQ(matched.length, r.Length());
            EXPECT_TRUE(matched.range.set);

            // The range's last byte differs: the only difference found.
            cells[static_cast<std::size_t>(r.last)] ^= 0x01;
            const VerifyResult failed = t.api.Verify();
            EXPECT_EQ(failed.outcome, Outcome::Failed) << Where(f, s);
            EXPECT_EQ(failed.total, 1) << Where(f, s);
            ASSERT_EQ(failed.differences.size(), 1u);
            EXPECT_EQ(failed.differences[0].address, r.last);
        }
}

// The bounds: the device's first and last byte are in, one past is not; an
// empty or reversed range is refused; each refusal names the device's size,
// makes no port access and leaves the range in force as it was.
TEST(CommandRangeTest, ARangeOutsideTheDeviceIsRefusedBeforeAnyChipCycle) {
    struct Case {
        RangeRequest request;
        bool accepted;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0x7FFF, false}, true, ""},
        {{0x7FFF, 0x7FFF, false}, true, ""},
        {{0, 0x8000, true}, true, ""},
        {{0x7FFF, 1, true}, true, ""},
        {{0x8000, 0x8000, false}, false, "passes the end of the device"},
        {{0x7FFF, 2, true}, false, "passes the end of the device"},
        {{0, 0x8000, false}, false, "passes the end of the device"},
        {{0xFFFFFFFFull, 0xFFFFFFFFull, true}, false, "passes the end of the device"},
        {{0x200, 0x1FF, false}, false, "before its start"},
        {{0x200, 0, true}, false, "holds no bytes"},
    };
    for (const Case& c : cases) {
        ApiOnBoard t;
        t.Insert(DeviceKey::Eprom27C256);
        t.Select(DeviceKey::Eprom27C256);
        ASSERT_TRUE(t.api.SetRange({0x10, 0x1F, false}).accepted);
        AccessCount ports;
        t.board.SetPortObserver(&ports);
        const RangeResult result = t.api.SetRange(c.request);
        t.board.SetPortObserver(nullptr);
        EXPECT_EQ(ports.count, 0u);
        EXPECT_EQ(result.accepted, c.accepted) << c.request.start << " " << c.request.end;
        if (c.accepted) {
            EXPECT_EQ(result.refusal, "");
            continue;
        }
        EXPECT_NE(result.refusal.find(c.why), std::string::npos) << result.refusal;
        EXPECT_NE(result.refusal.find("holds 32768 bytes, 0000h to 7FFFh"), std::string::npos)
            << result.refusal;
        EXPECT_TRUE(result.range.set);
        EXPECT_EQ(t.api.Range().first, 0x10);
        EXPECT_EQ(t.api.Range().last, 0x1F);
    }
}

// A range past a short file's end leaves program and verify nothing to do:
// refused before the chip is touched, not passed as a success.
TEST(CommandRangeTest, ARangePastTheFilesBytesIsRefusedByProgramAndVerify) {
    ApiOnBoard t;
    t.Insert(DeviceKey::Eprom27C256);
    t.Select(DeviceKey::Eprom27C256);
    ASSERT_TRUE(t.api.LoadCode(t.WriteFile("short.bin", Pattern(0x100, 4))).loaded);
    ASSERT_TRUE(t.api.SetRange({0x100, 0x1FF, false}).accepted);
    EXPECT_EQ(t.api.FileBytesInRange(), 0);
    AccessCount ports;
    t.board.SetPortObserver(&ports);
    const VerifyResult verify = t.api.Verify();
    const ProgramResult program = t.api.Program({});
    t.board.SetPortObserver(nullptr);
    EXPECT_EQ(verify.outcome, Outcome::Refused);
    EXPECT_EQ(program.outcome, Outcome::Refused);
    EXPECT_EQ(program.bytesWritten, 0);
    EXPECT_NE(t.api.LogText().find("Verify refused: the buffer holds no byte of the file in the "
                                   "range 0100h to 01FFh"),
              std::string::npos)
        << t.api.LogText();
    EXPECT_EQ(t.api.LogText().find("MATCHES"), std::string::npos);
    // Only the board's readiness echo, no chip cycle: far fewer accesses
    // than a walk over 256 bytes.
    EXPECT_LT(ports.count, 256u);
    // One byte of the file in the range is enough.
    ASSERT_TRUE(t.api.SetRange({0xFF, 0x1FF, false}).accepted);
    EXPECT_EQ(t.api.FileBytesInRange(), 1);
}

// An erase before programming takes the whole chip or whole sectors, more
// than the range: refused, and the chip keeps every byte.
TEST(CommandRangeTest, AnEraseBeforeARangedProgramIsRefused) {
    for (const EraseFirst erase : {EraseFirst::Chip, EraseFirst::Sectors}) {
        ApiOnBoard t;
        std::vector<std::uint8_t>& cells = t.Insert(DeviceKey::FlashAM29F010);
        const std::vector<std::uint8_t> before = Pattern(cells.size(), 6);
        std::copy(before.begin(), before.end(), cells.begin());
        t.Select(DeviceKey::FlashAM29F010);
        ASSERT_TRUE(t.api.LoadCode(t.WriteFile("image.bin", Pattern(cells.size(), 1))).loaded);
        ASSERT_TRUE(t.api.SetRange({0x100, 0x1FF, false}).accepted);
        ProgramRequest request;
        request.erase = erase;
        const ProgramResult result = t.api.Program(request);
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_FALSE(result.erased);
        EXPECT_EQ(cells, before);
        EXPECT_NE(t.api.LogText().find("Erasing refused: the erase before programming takes more "
                                       "than the range 00100h to 001FFh"),
                  std::string::npos)
            << t.api.LogText();
    }
}

TEST(CommandRangeTest, ANewSelectionOrClearGoesBackToTheWholeDevice) {
    ApiOnBoard t;
    t.Insert(DeviceKey::Eprom27C256);
    t.Select(DeviceKey::Eprom27C256);
    ASSERT_TRUE(t.api.SetRange({0x100, 0x1FF, false}).accepted);
    t.api.ClearRange();
    EXPECT_FALSE(t.api.Range().set);
    const ChipReadResult whole = t.api.Read();
    EXPECT_EQ(whole.bytes, 32768);
    EXPECT_FALSE(whole.range.set);

    ASSERT_TRUE(t.api.SetRange({0x100, 0x1FF, false}).accepted);
    t.Select(DeviceKey::Eprom27C512);
    EXPECT_FALSE(t.api.Range().set);
    // No device: nothing to measure a range against.
    ApiOnBoard none;
    const RangeResult refused = none.api.SetRange({0, 1, false});
    EXPECT_FALSE(refused.accepted);
    EXPECT_NE(refused.refusal.find("select one first"), std::string::npos);
}

}  // namespace
}  // namespace voltrix
