#include "buffers/load_file_formats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/intel_hex_text.h"

namespace voltrix {
namespace {

constexpr std::size_t kBufferBytes = 2100001;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Rec(int type, unsigned address, const std::vector<std::uint8_t>& data) {
    return test::IntelHexRecord(type, address, data);
}

const std::string kEnd = ":00000001FF\r\n";

std::vector<std::uint8_t> RandomImage(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> image(n);
    for (auto& b : image)
        b = static_cast<std::uint8_t>(rng());
    return image;
}

TEST(LoadFileFormatsTest, MalformedFilesAreRefusedNamingLineAndFault) {
    struct Case {
        const char* name;
        const char* file;
        std::string content;
        std::uint32_t offset;
        int line;
        const char* what;  // part of the message
        std::size_t device = 0;
    };
    std::string badSum = Rec(0, 0, {1, 2});
    badSum[badSum.size() - 3] ^= 1;
    // One data record of 255 bytes is 521 characters; this line holds 2 MB.
    const std::string hugeLine = ":" + std::string(2 * 1024 * 1024, '0') + "\r\n" + kEnd;
    const std::vector<Case> cases = {
        {"HEX with a bad checksum named .bin", "code.bin", Rec(0, 0, {9}) + badSum + kEnd, 0, 2,
         "checksum mismatch"},
        {"S-records with a bad checksum, no name", "code", "S1050000414100\r\n", 0, 1,
         "checksum mismatch (87 != FF)"},
        {"HEX with a cut line named .rom", "code.rom", ":10000000414243\r\n" + kEnd, 0, 1,
         "hexadecimal digit expected"},
        {"HEX with a stray byte later, named .bin", "code.bin",
         Rec(0, 0, {1}) + std::string("\0\0", 2) + "\r\n" + kEnd, 0, 2,
         "line does not start with ':'"},
        {"a 2 MB line", "big.hex", hugeLine, 0, 1, "line too long (2097153 characters"},
        {"a 2 MB line named .bin", "big.bin", hugeLine, 0, 1, "line too long"},
        {"overlap with different data", "o.hex",
         Rec(0, 0, {1, 2, 3, 4}) + Rec(0, 0x10, {5}) + Rec(0, 2, {3, 9}) + kEnd, 0, 3,
         "address 3h gets 9h, but line 1 gave it 4h"},
        {"S-record overlap", "o.s19", "S1050000414277\r\nS104000143B7\r\nS9030000FC\r\n", 0, 2,
         "address 1h gets 43h, but line 1 gave it 42h"},
        {"data after the end record", "e.hex", Rec(0, 0, {1}) + kEnd + Rec(0, 1, {2}), 0, 3,
         "record after the end record of line 2"},
        {"S-record data after S9", "e.s19", "S1050000414277\r\nS9030000FC\r\nS104000242B7\r\n", 0,
         3, "record after the end record of line 2"},
        {"garbage after the end record", "g.hex", Rec(0, 0, {1}) + kEnd + "junk\r\n", 0, 3,
         "line does not start with ':'"},
        {"S5 count that disagrees", "c.s19", "S1050000414277\r\nS5030002FA\r\n", 0, 2,
         "record count 2 but 1 data records"},
        {"S4 is reserved", "r.s19", "S1050000414277\r\nS4030000FC\r\n", 0, 2,
         "record type not recognised"},
        {"extended address of the wrong length", "x.hex", Rec(4, 0, {1}) + Rec(0, 0, {1}) + kEnd, 0,
         1, "extended linear address record needs 2 data bytes, not 1"},
        {"records above a 27C256", "high.hex", Rec(0, 0x8000, {1, 2}) + Rec(0, 0xC000, {3}) + kEnd,
         0, 0,
         "none of its records falls inside the 32768 bytes of the device: they start at "
         "address 8000h, and an offset of 8000h would take them there",
         32768},
        {"records above a 27C256 with a wrong offset", "high.hex",
         Rec(4, 0, {0x00, 0x01}) + Rec(0, 0x9000, {1}) + kEnd, 0x8000, 0, "an offset of 18000h",
         32768},
        {"bad checksum", "a.hex", Rec(0, 0, {9}) + badSum + kEnd, 0, 2, "checksum mismatch"},
        {"odd digit count", "a.hex", ":0100000041B\r\n" + kEnd, 0, 1, "hexadecimal digit"},
        {"unknown record type", "a.hex", Rec(7, 0, {1}) + kEnd, 0, 1, "record type"},
        {"address past the buffer", "a.hex",
         Rec(0, 0, {1}) + Rec(4, 0, {0x00, 0x40}) + Rec(0, 0x10, {2}) + kEnd, 0, 3,
         "address 400010h is beyond the code buffer (2100001 bytes)"},
        {"record running off the buffer's end", "a.hex",
         Rec(4, 0, {0x00, 0x20}) + Rec(0, 0x0B1F, {1, 2, 3}) + kEnd, 0, 2,
         "address 200B21h is beyond the code buffer"},
        {"address below the offset", "a.hex", Rec(0, 0x7FFF, {1}) + kEnd, 0x8000, 1,
         "address 7FFFh lies below the offset 8000h"},
        {"end record only", "a.hex", kEnd, 0, 1, "no data"},
        {"blank lines only", "a.hex", "\r\n  \r\n", 0, 1, "holds no records"},
        {"binary file with a HEX name", "a.hex", std::string("\x02\x00\xFF:", 4), 0, 1,
         "not Intel HEX text: byte 2h is not text"},
        {"text that is not records", "a.ihx", "hello\r\n", 0, 1, "not Intel HEX text"},
        {"line without its colon", "a.hex", Rec(0, 0, {1}) + "0100010002FC\r\n" + kEnd, 0, 2,
         "line does not start with ':'"},
        {"S-record bad checksum", "a.s19", "S1050000414100\r\n", 0, 1, "checksum mismatch"},
        {"binary file with an S-record name", "a.mot", std::string(16, '\0'), 0, 1,
         "not S-record text"},
    };
    for (const Case& c : cases) {
        DecodedCodeFile decoded;
        RecordProblem problem;
        EXPECT_FALSE(DecodeCodeFile(c.file, Bytes(c.content), c.offset, kBufferBytes, c.device,
                                    decoded, problem))
            << c.name;
        EXPECT_EQ(problem.line, c.line) << c.name << ": " << problem.what;
        EXPECT_NE(problem.what.find(c.what), std::string::npos) << c.name << ": " << problem.what;
    }
}

TEST(LoadFileFormatsTest, RecordsLandAtTheirAddressesOverFFh) {
    struct Case {
        const char* name;
        const char* file;
        std::string content;
        std::uint32_t offset;
        std::size_t length;  // highest address + 1
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
        std::size_t device = 0;
    };
    const std::vector<Case> cases = {
        {"gap between records",
         "g.hex",
         Rec(0, 0, {1, 2}) + Rec(0, 0x10, {3}) + kEnd,
         0,
         0x11,
         {{0, 1}, {1, 2}, {2, 0xFF}, {0x0F, 0xFF}, {0x10, 3}}},
        {"records out of order",
         "o.hex",
         Rec(0, 0x20, {7}) + Rec(0, 0, {6}) + kEnd,
         0,
         0x21,
         {{0, 6}, {1, 0xFF}, {0x20, 7}}},
        {"extended segment address",
         "s.hex",
         Rec(2, 0, {0x10, 0x00}) + Rec(0, 4, {0xAA}) + kEnd,
         0,
         0x10005,
         {{0, 0xFF}, {0x10004, 0xAA}}},
        {"extended linear address",
         "l.hex",
         Rec(0, 0, {0x11}) + Rec(4, 0, {0x00, 0x01}) + Rec(0, 2, {0xBB}) + kEnd,
         0,
         0x10003,
         {{0, 0x11}, {0x10002, 0xBB}, {0x10001, 0xFF}}},
        {"27C256 at 8000h",
         "t.hex",
         Rec(0, 0x8000, {1, 2, 3}) + Rec(0, 0xFFFF, {4}) + kEnd,
         0x8000,
         0x8000,
         {{0, 1}, {2, 3}, {3, 0xFF}, {0x7FFF, 4}}},
        {"S2 records with an offset",
         "t.s28",
         "S2060180004142F5\r\nS804000000FB\r\n",
         0x10000,
         0x8002,
         {{0x8000, 0x41}, {0x8001, 0x42}, {0, 0xFF}}},
        {"one record of several inside a 2764",
         "p.hex",
         Rec(0, 0x1FFF, {1}) + Rec(0, 0x2000, {2}) + kEnd,
         0,
         0x2001,
         {{0x1FFF, 1}, {0x2000, 2}},
         8192},
        {"the last byte of the buffer",
         "e.hex",
         Rec(4, 0, {0x00, 0x20}) + Rec(0, 0x0B20, {5}) + kEnd,
         0,
         kBufferBytes,
         {{kBufferBytes - 1, 5}}},
    };
    for (const Case& c : cases) {
        DecodedCodeFile decoded;
        RecordProblem problem;
        ASSERT_TRUE(DecodeCodeFile(c.file, Bytes(c.content), c.offset, kBufferBytes, c.device,
                                   decoded, problem))
            << c.name << ": line " << problem.line << ": " << problem.what;
        EXPECT_EQ(decoded.image.size(), c.length) << c.name;
        for (const auto& [address, value] : c.bytes) {
            ASSERT_LT(address, decoded.image.size()) << c.name;
            EXPECT_EQ(decoded.image[address], value) << c.name << " at " << address;
        }
    }
}

TEST(LoadFileFormatsTest, ContentDecidesTheFormatUnlessANameOnlyLooksLikeIt) {
    const std::string hex = Rec(0, 0, {0x41, 0x42}) + kEnd;
    const std::string srec = "S1050000414277\r\nS9030000FC\r\n";
    const std::vector<std::uint8_t> raw = {0x00, 0x3A, 0xFF, 0x0D, 0x0A};
    struct Case {
        const char* name;
        const char* file;
        std::vector<std::uint8_t> content;
        LoadFileFormat format;
        std::vector<std::uint8_t> image;
        bool noted;
    };
    const std::vector<Case> cases = {
        {"HEX text named .bin", "a.bin", Bytes(hex), LoadFileFormat::IntelHex, {0x41, 0x42}, false},
        {"S-records named .rom",
         "a.rom",
         Bytes(srec),
         LoadFileFormat::SRecord,
         {0x41, 0x42},
         false},
        {"S-records named .hex",
         "a.hex",
         Bytes(srec),
         LoadFileFormat::SRecord,
         {0x41, 0x42},
         false},
        {"raw bytes that start with a colon", "a.bin", Bytes(":\x01\x02\xFF\r\n"),
         LoadFileFormat::Binary, Bytes(":\x01\x02\xFF\r\n"), false},
        {"missing end record",
         "a.hex",
         Bytes(Rec(0, 0, {0x41, 0x42})),
         LoadFileFormat::IntelHex,
         {0x41, 0x42},
         true},
        {"blanks around records, lone CR endings",
         "a.hex",
         Bytes("  " + Rec(0, 0, {0x41, 0x42}).substr(0, 15) + " \t\r" + kEnd + "\x1A"),
         LoadFileFormat::IntelHex,
         {0x41, 0x42},
         true},
        {"S-records without an end record",
         "a.s19",
         Bytes("S1050000414277\n"),
         LoadFileFormat::SRecord,
         {0x41, 0x42},
         false},
        {"same data twice",
         "a.hex",
         Bytes(Rec(0, 0, {0x41, 0x42}) + Rec(0, 1, {0x42}) + kEnd),
         LoadFileFormat::IntelHex,
         {0x41, 0x42},
         false},
        {"raw bytes", "a.bin", raw, LoadFileFormat::Binary, raw, false},
        {"raw bytes without an extension", "firmware", raw, LoadFileFormat::Binary, raw, false},
    };
    for (const Case& c : cases) {
        DecodedCodeFile decoded;
        RecordProblem problem;
        ASSERT_TRUE(DecodeCodeFile(c.file, c.content, 0, kBufferBytes, 0, decoded, problem))
            << c.name << ": " << problem.what;
        EXPECT_EQ(decoded.format, c.format) << c.name;
        EXPECT_EQ(decoded.image, c.image) << c.name;
        EXPECT_EQ(decoded.notes.size(), c.noted ? 1u : 0u) << c.name;
    }
}

TEST(LoadFileFormatsTest, SavedRecordsReadBackAtTheirBase) {
    for (const LoadFileFormat format : {LoadFileFormat::IntelHex, LoadFileFormat::SRecord}) {
        for (const std::size_t length : {std::size_t{1}, std::size_t{300}, std::size_t{70000}}) {
            for (const std::uint32_t base : {0u, 0x8000u}) {
                const std::string name = std::string(LoadFileFormatName(format)) + ", " +
                                         std::to_string(length) + " bytes at " +
                                         std::to_string(base);
                const auto image = RandomImage(length, static_cast<std::uint32_t>(length));
                std::vector<std::uint8_t> text;
                std::string error;
                const char* file = format == LoadFileFormat::IntelHex ? "x.hex" : "x.s19";
                ASSERT_TRUE(EncodeCodeFile(LayoutForName(file), image.data(), image.size(), base,
                                           text, error))
                    << name << ": " << error;
                DecodedCodeFile decoded;
                RecordProblem problem;
                ASSERT_TRUE(DecodeCodeFile(file, text, base, kBufferBytes, 0, decoded, problem))
                    << name << ": line " << problem.line << ": " << problem.what;
                EXPECT_EQ(decoded.format, format) << name;
                EXPECT_EQ(decoded.image, image) << name;
                EXPECT_TRUE(decoded.notes.empty()) << name << ": " << decoded.notes.front();
            }
        }
    }
}

// The text lines of a written file, for looking at its records.
std::vector<std::string> Lines(const std::vector<std::uint8_t>& text) {
    std::vector<std::string> lines(1);
    for (const std::uint8_t c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(c);
    }
    lines.pop_back();
    return lines;
}

TEST(LoadFileFormatsTest, NewFilesTakeRecordsOfTheirExtensionAndTheReachTheirAddressesNeed) {
    struct Case {
        const char* name;
        const char* file;
        std::size_t length;
        std::uint32_t base;
        const char* first;  // the first data record's start
        const char* last;   // the last line
    };
    const Case cases[] = {
        {"small Intel HEX: no address records", "a.hex", 40, 0, ":10000000", ":00000001FF"},
        {"Intel HEX past 64 KB: linear address records", "a.ihx", 40, 0x10000, ":020000040001F9",
         ":00000001FF"},
        {"Intel HEX reaching past 64 KB", "a.mcs", 0x10010, 0, ":020000040000FA", ":00000001FF"},
        {"S19", "a.s19", 40, 0, "S1230000", "S9030000FC"},
        {"S19 that needs 24 bits", "a.srec", 40, 0x10000, "S224010000", "S804010000FA"},
        {"S28 for a small image", "a.s28", 40, 0, "S224000000", "S804000000FB"},
        {"S37", "a.s37", 40, 0x100, "S32500000100", "S70500000100F9"},
    };
    for (const Case& c : cases) {
        const auto image = RandomImage(c.length, 7);
        std::vector<std::uint8_t> text;
        std::string error;
        ASSERT_TRUE(
            EncodeCodeFile(LayoutForName(c.file), image.data(), image.size(), c.base, text, error))
            << c.name << ": " << error;
        const std::vector<std::string> lines = Lines(text);
        ASSERT_GE(lines.size(), 3u) << c.name;
        const std::string& first = lines[0].rfind("S0", 0) == 0 ? lines[1] : lines[0];
        EXPECT_EQ(first.rfind(c.first, 0), 0u) << c.name << ": " << first;
        EXPECT_EQ(lines.back(), c.last) << c.name;
        // Nothing crosses a 64 KB page of its address record.
        DecodedCodeFile decoded;
        RecordProblem problem;
        ASSERT_TRUE(DecodeCodeFile(c.file, text, c.base, kBufferBytes, 0, decoded, problem))
            << c.name << ": line " << problem.line << ": " << problem.what;
        EXPECT_EQ(decoded.image, image) << c.name;
    }
}

TEST(LoadFileFormatsTest, AFileReadBackIsWrittenInItsOwnLayout) {
    struct Case {
        const char* name;
        std::string content;
        CodeFileLayout layout;
    };
    const Case cases[] = {
        {"I16HEX of 4-byte records",
         Rec(2, 0, {0x10, 0x00}) + Rec(0, 0, {1, 2, 3, 4}) + Rec(0, 4, {5}) + kEnd,
         {LoadFileFormat::IntelHex, 4, 3}},
        {"I32HEX",
         Rec(4, 0, {0x00, 0x00}) + Rec(0, 0, {1, 2}) + kEnd,
         {LoadFileFormat::IntelHex, 2, 4}},
        {"S3 records", "S30700000000414275\r\nS70500000000FA\r\n", {LoadFileFormat::SRecord, 2, 4}},
    };
    for (const Case& c : cases) {
        DecodedCodeFile decoded;
        RecordProblem problem;
        ASSERT_TRUE(
            DecodeCodeFile("in.hex", Bytes(c.content), 0, kBufferBytes, 0, decoded, problem))
            << c.name << ": line " << problem.line << ": " << problem.what;
        EXPECT_EQ(decoded.layout.format, c.layout.format) << c.name;
        EXPECT_EQ(decoded.layout.recordBytes, c.layout.recordBytes) << c.name;
        EXPECT_EQ(decoded.layout.addressBytes, c.layout.addressBytes) << c.name;
        std::vector<std::uint8_t> text;
        std::string error;
        ASSERT_TRUE(EncodeCodeFile(decoded.layout, decoded.image.data(), decoded.image.size(), 0,
                                   text, error))
            << c.name;
        DecodedCodeFile again;
        ASSERT_TRUE(DecodeCodeFile("in.hex", text, 0, kBufferBytes, 0, again, problem)) << c.name;
        EXPECT_EQ(again.image, decoded.image) << c.name;
        EXPECT_EQ(again.layout.recordBytes, c.layout.recordBytes) << c.name;
        EXPECT_EQ(again.layout.addressBytes, c.layout.addressBytes) << c.name;
    }
}

TEST(LoadFileFormatsTest, SaveFormatFollowsTheExtensionTyped) {
    const std::pair<const char*, LoadFileFormat> cases[] = {
        {"out.hex", LoadFileFormat::IntelHex}, {"OUT.HEX", LoadFileFormat::IntelHex},
        {"out.s19", LoadFileFormat::SRecord},  {"out.srec", LoadFileFormat::SRecord},
        {"out.mot", LoadFileFormat::SRecord},  {"out.bin", LoadFileFormat::Binary},
        {"out.rom", LoadFileFormat::Binary},   {"dir.hex/out", LoadFileFormat::Binary},
        {"out", LoadFileFormat::Binary},       {"out.hex.bin", LoadFileFormat::Binary},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(SaveFormatForName(name), format) << name;
}

}  // namespace
}  // namespace voltrix
