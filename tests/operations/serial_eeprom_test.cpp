#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buffer_state.h"
#include "base/number_text.h"
#include "operations/flash_test_support.h"
#include "sim/serial_eeprom_chip.h"

namespace voltrix {
namespace {

using test::Logged;

// A program with a 24Cxx in the socket and its list entry selected.
struct SerialBoard {
    SerialBoard(const char* part, const char* entry, const std::vector<std::string>& faults = {}) {
        if (part)
            t.Insert(part, faults);
        chip = dynamic_cast<sim::SerialEepromChip*>(t.board.Chip());
        t.Select(entry);
        t.program.form.CheckCode.Value = 1;
    }
    void Program() { t.program.deviceCommands.Program_button_Click(); }
    void Read() { t.program.deviceCommands.Read_button_Click(); }

    test::BoardProgram t;
    sim::SerialEepromChip* chip = nullptr;
};

struct RoundTripCase {
    const char* name;
    const char* part;
    const char* entry;
    std::size_t fileBytes;
};

const RoundTripCase kRoundTrips[] = {
    // One word-address byte; the 24C04 to 24C16 add block bits.
    {"24C01", "24C01", "Eeprom 24C01 Serial (8 pins)", 128},
    {"24C02", "24C02", "Eeprom 24C02 Serial (8 pins)", 256},
    {"24C04", "24C04", "Eeprom 24C04 Serial (8 pins)", 512},
    {"24C08", "24C08", "Eeprom 24C08 Serial (8 pins)", 1024},
    {"24C16", "24C16", "Eeprom 24C16 Serial (8 pins)", 2048},
    // Two word-address bytes: the one-byte scheme would write block 0 over.
    {"24C32", "24C32", "Eeprom 24C32 Serial (8 pins)", 4096},
    {"24C64", "24C64", "Eeprom 24C64 Serial (8 pins)", 8192},
    {"24C128", "24C128", "Eeprom 24C128 Serial (8 pins)", 16384},
    {"24C256", "24C256", "Eeprom 24C256 Serial (8 pins)", 32768},
    {"24C512", "24C512", "Eeprom 24C512 Serial (8 pins)", 65536},
    // A short file on an 8-byte page: the last page is partial.
    {"24C02File100", "24C02", "Eeprom 24C02 Serial (8 pins)", 100},
    // A short last page writes its 8 bytes and not the buffer after them.
    {"File1016", "24C08", "Eeprom 24C08 Serial (8 pins)", 1016},
    // A partial last page is written, not dropped: 63 pages.
    {"File1000", "24C08", "Eeprom 24C08 Serial (8 pins)", 1000},
};

class SerialRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SerialRoundTrip, ProgramsVerifiesAndReadsBack) {
    const RoundTripCase& c = GetParam();
    SerialBoard b(c.part, c.entry);
    ASSERT_NE(b.chip, nullptr);
    // The buffer past the file holds data that must not reach the part.
    const auto bytes = test::RandomBytes(c.fileBytes + 64, static_cast<std::uint32_t>(c.fileBytes));
    std::copy(bytes.begin(), bytes.end(), b.t.program.buffers.CodeBuffer.begin());
    b.t.LoadCode(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + c.fileBytes));
    b.t.program.form.VerifyAfterProgramming.Value = 1;
    b.Program();

    auto lines = b.t.LogLines();
    EXPECT_TRUE(Logged(lines, "Programming Device Successfull")) << c.name;
    EXPECT_TRUE(Logged(lines, "Device Contents MATCHES with Buffer Contents")) << c.name;
    EXPECT_FALSE(b.t.ErrorLit()) << c.name;
    EXPECT_EQ(b.t.program.lastCommand.CommandOutcome, Outcome::Succeeded) << c.name;
    // One write cycle per page of the part's datasheet, none wrapped.
    const std::size_t page = sim::SerialEepromChip::FindPart(c.part)->pageSize;
    EXPECT_EQ(b.chip->Statistics().writeCycles, (c.fileBytes + page - 1) / page) << c.name;
    EXPECT_EQ(b.chip->Statistics().wrappedPages, 0u) << c.name;
    EXPECT_EQ(b.chip->Statistics().ShortTimes(), 0u) << c.name << ": " << b.chip->TimingWarning();
    const auto& cells = b.chip->Contents();
    const auto fileEnd = static_cast<std::ptrdiff_t>(c.fileBytes);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + fileEnd, cells.begin())) << c.name;
    EXPECT_TRUE(
        std::all_of(cells.begin() + fileEnd, cells.end(), [](std::uint8_t v) { return v == 0xFF; }))
        << c.name << ": written past the file";

    std::fill_n(b.t.program.buffers.CodeBuffer.begin(), c.fileBytes, std::uint8_t{0});
    b.t.ClearLog();
    b.Read();
    lines = b.t.LogLines();
    EXPECT_TRUE(Logged(lines, std::to_string(c.fileBytes) + " bytes Read from Device")) << c.name;
    EXPECT_TRUE(
        std::equal(bytes.begin(), bytes.begin() + fileEnd, b.t.program.buffers.CodeBuffer.begin()))
        << c.name << ": read-back differs";
    EXPECT_EQ(b.t.platform.progressOverruns, 0) << c.name;
    EXPECT_EQ(b.chip->Statistics().ShortTimes(), 0u) << c.name << ": " << b.chip->TimingWarning();
}

INSTANTIATE_TEST_SUITE_P(Parts, SerialRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& p) { return std::string(p.param.name); });

// The select byte of every page, consecutive repeats (the acknowledge
// polling) folded.
std::vector<std::uint8_t> PageSelects(const sim::SerialEepromChip& chip) {
    std::vector<std::uint8_t> selects;
    for (std::uint8_t select : chip.Statistics().selectBytes)
        if (selects.empty() || selects.back() != select)
            selects.push_back(select);
    return selects;
}

TEST(SerialProgramTest, SelectBytesPerPage) {
    struct Case {
        const char* part;
        const char* entry;
        std::int32_t codeLength;
        std::vector<std::uint8_t> selects;
    };
    const Case cases[] = {
        {"24C01", "Eeprom 24C01 Serial (8 pins)", 128, {0xA0}},
        {"24C02", "Eeprom 24C02 Serial (8 pins)", 256, {0xA0}},
        // The block bit a8 in b1.
        {"24C04", "Eeprom 24C04 Serial (8 pins)", 512, {0xA0, 0xA2}},
        {"24C08", "Eeprom 24C08 Serial (8 pins)", 1024, {0xA0, 0xA2, 0xA4, 0xA6}},
        {"24C16",
         "Eeprom 24C16 Serial (8 pins)",
         2048,
         {0xA0, 0xA2, 0xA4, 0xA6, 0xA8, 0xAA, 0xAC, 0xAE}},
        {"24C32", "Eeprom 24C32 Serial (8 pins)", 4096, {0xA0}},
        {"24C64", "Eeprom 24C64 Serial (8 pins)", 8192, {0xA0}},
        {"24C128", "Eeprom 24C128 Serial (8 pins)", 16384, {0xA0}},
        {"24C256", "Eeprom 24C256 Serial (8 pins)", 32768, {0xA0}},
        {"24C512", "Eeprom 24C512 Serial (8 pins)", 65536, {0xA0}},
        // A code file longer than the part never leaves A0h..AEh.
        {"24C16",
         "Eeprom 24C16 Serial (8 pins)",
         8192,
         {0xA0, 0xA2, 0xA4, 0xA6, 0xA8, 0xAA, 0xAC, 0xAE}},
    };
    for (const Case& c : cases) {
        SerialBoard b(c.part, c.entry);
        b.t.LoadCode(test::RandomBytes(static_cast<std::size_t>(c.codeLength), 2));
        b.Program();
        EXPECT_EQ(PageSelects(*b.chip), c.selects) << c.part << " " << c.codeLength;
        // The writes follow each other page by page, each starting on a
        // page boundary of the part's datasheet and filling that page.
        const std::uint32_t page = sim::SerialEepromChip::FindPart(c.part)->pageSize;
        std::uint32_t next = 0;
        for (const auto& [first, bytes] : b.chip->Statistics().pageWrites) {
            EXPECT_EQ(first, next) << c.part;
            EXPECT_EQ(bytes, page) << c.part << " at " << first;
            next = first + bytes;
        }
        EXPECT_EQ(next, b.chip->Contents().size()) << c.part;
        // Every page: its select byte, then at least one polling probe.
        const std::size_t probes = b.chip->Statistics().selectBytes.size();
        EXPECT_GE(probes, 2u * b.chip->Statistics().writeCycles) << c.part;
    }
}

TEST(SerialReadTest, AcknowledgesEveryByteButTheLastThenStops) {
    SerialBoard b("24C08", "Eeprom 24C08 Serial (8 pins)");
    // A top bit of 0 in the byte after the last: an acknowledged last byte
    // would let the part hold SDA low through the stop condition.
    b.chip->Contents()[0] = 0x12;
    b.Read();
    const auto& st = b.chip->Statistics();
    EXPECT_EQ(st.bytesSent, 1024u);
    EXPECT_EQ(st.bytesAcked, 1023u);
    EXPECT_EQ(st.bytesNotAcked, 1u);
    EXPECT_EQ(st.stops, 1u);
    EXPECT_EQ(b.t.program.form.ProgressBar1.Value, 0);

    // The bus is free again: the next transfer is answered.
    b.t.LoadCode(test::RandomBytes(1024, 9));
    b.Program();
    EXPECT_TRUE(Logged(b.t.LogLines(), "Programming Device Successfull"));
}

// After a code file longer than the part, a read stops at the part's end
// instead of wrapping round to address 0 again.
TEST(SerialReadTest, ALongCodeLengthReadsThePartOnce) {
    SerialBoard b("24C08", "Eeprom 24C08 Serial (8 pins)");
    b.chip->Contents() = test::RandomBytes(1024, 5);
    std::fill_n(b.t.program.buffers.CodeBuffer.begin(), 2000, std::uint8_t{0x5A});
    b.t.program.buffers.CodeLength = 2000;
    b.Read();
    EXPECT_EQ(b.chip->Statistics().bytesSent, 1024u);
    EXPECT_TRUE(Logged(b.t.LogLines(), "1024 bytes Read from Device"));
    EXPECT_TRUE(std::equal(b.chip->Contents().begin(), b.chip->Contents().end(),
                           b.t.program.buffers.CodeBuffer.begin()));
    EXPECT_TRUE(std::all_of(b.t.program.buffers.CodeBuffer.begin() + 1024,
                            b.t.program.buffers.CodeBuffer.begin() + 2000,
                            [](std::uint8_t v) { return v == 0x5A; }));
    EXPECT_EQ(b.t.platform.progressOverruns, 0);
}

// A part that does not answer (or stops answering) ends the operation with
// the failure lines after a bounded wait; nothing hangs.
TEST(SerialFailureTest, SilentPartEndsWithTheFailureLines) {
    struct Case {
        const char* name;
        const char* part;  // nullptr: empty socket
        std::vector<std::string> faults;
        // A read needs acknowledges only for its address phase.
        std::vector<std::string> readFaults;
    };
    const Case cases[] = {
        {"empty socket", nullptr, {}, {}},
        {"silent part", "24C16", {"silent"}, {"silent"}},
        {"part that stops acknowledging", "24C16", {"stop-ack:300"}, {"stop-ack:2"}},
    };
    for (const Case& c : cases) {
        {
            SerialBoard b(c.part, "Eeprom 24C16 Serial (8 pins)", c.faults);
            b.t.LoadCode(test::RandomBytes(2048, 4));
            b.Program();
            const auto lines = b.t.LogLines();
            EXPECT_TRUE(Logged(lines, "*** Serial Eeprom does not Acknowledge ***")) << c.name;
            EXPECT_TRUE(Logged(lines, "*** Programming Failure ***")) << c.name;
            EXPECT_FALSE(Logged(lines, "Programming Device Successfull")) << c.name;
            EXPECT_TRUE(b.t.ErrorLit()) << c.name;
            EXPECT_EQ(b.t.program.progress.ProgramFailed(), 1) << c.name;
            EXPECT_LT(b.t.platform.sleptMs, 5000) << c.name << ": waited too long";
        }
        {
            SerialBoard b(c.part, "Eeprom 24C16 Serial (8 pins)", c.readFaults);
            b.Read();
            const auto lines = b.t.LogLines();
            EXPECT_TRUE(
                Logged(lines, "*** Serial Eeprom does not Acknowledge - Reading Aborted ***"))
                << c.name;
            EXPECT_FALSE(Logged(lines, "2048 bytes Read from Device")) << c.name;
            EXPECT_TRUE(b.t.ErrorLit()) << c.name;
            EXPECT_EQ(b.t.program.buffers.CodeBufferLoaded, 0) << c.name;
        }
    }
}

// The bus gets its stop condition after the failure: SDA is released high
// with SCL low, and the part sees a stop.
TEST(SerialFailureTest, BusIsStoppedAfterAFailure) {
    SerialBoard b("24C16", "Eeprom 24C16 Serial (8 pins)", {"stop-ack:40"});
    b.t.LoadCode(test::RandomBytes(2048, 4));
    b.Program();
    EXPECT_TRUE(b.t.ErrorLit());
    EXPECT_GE(b.chip->Statistics().stops, 2u);  // the first page and the failure
}

TEST(SerialVerifyTest, ReportsTheFirstDifferenceFromTheBuffer) {
    SerialBoard b("24C16", "Eeprom 24C16 Serial (8 pins)");
    const auto bytes = test::RandomBytes(2048, 12);
    std::copy(bytes.begin(), bytes.end(), b.chip->Contents().begin());
    b.chip->Contents()[0x123] = static_cast<std::uint8_t>(bytes[0x123] ^ 0x41);
    b.t.LoadCode(bytes);
    b.t.program.deviceCommands.Verify_button_Click();
    const auto lines = b.t.LogLines();
    EXPECT_TRUE(Logged(lines, "Device Memory DOES NOT VERIFY with Buffer Contents"));
    EXPECT_TRUE(Logged(lines, "Address: 123 ][ Buffer Data: " + HexText(bytes[0x123]) +
                                  " ][ Device Data: " + HexText(bytes[0x123] ^ 0x41)));
    EXPECT_TRUE(b.t.ErrorLit());
}

// With WP high the part takes the bytes but keeps its old contents: only
// the verify finds it.
TEST(SerialVerifyTest, WriteProtectedPartFailsTheVerify) {
    SerialBoard b("24C08", "Eeprom 24C08 Serial (8 pins)", {"write-protect"});
    auto bytes = test::RandomBytes(1024, 13);
    bytes[0] = 0x00;
    b.t.LoadCode(bytes);
    b.t.program.form.VerifyAfterProgramming.Value = 1;
    b.Program();
    const auto lines = b.t.LogLines();
    EXPECT_TRUE(Logged(lines, "Programming Device Successfull"));
    EXPECT_TRUE(Logged(lines, "Address: 0 ][ Buffer Data: 0 ][ Device Data: FF"));
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

// While the chip acknowledges (SDA low), register 4 still drives data line 7
// high from its push-pull output: the board sees the two fight at every
// acknowledge of a write, one per byte and select/address byte, and counts
// each at the moment the chip's output changes.
TEST(SerialEepromContentionTest, AcknowledgesAgainstRegister4AreCounted) {
    SerialBoard b("24C16", "Eeprom 24C16 Serial (8 pins)");
    const auto bytes = test::RandomBytes(2048, 3);
    b.t.LoadCode(bytes);
    const std::uint64_t before = b.t.board.ContentionCount();
    b.Program();
    ASSERT_EQ(b.chip->Contents(), bytes);
    EXPECT_GE(b.t.board.ContentionCount() - before, 1024u);
}

}  // namespace
}  // namespace voltrix
