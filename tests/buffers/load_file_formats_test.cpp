#include "buffers/load_file_formats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace voltrix {
namespace {

constexpr std::size_t kBufferBytes = 2100001;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// One Intel HEX record with its checksum: ":LLAAAATT<data>CC".
std::string Rec(int type, unsigned address, const std::vector<std::uint8_t>& data) {
    char text[16];
    std::snprintf(text, sizeof text, ":%02X%04X%02X", static_cast<unsigned>(data.size()),
                  address & 0xFFFF, static_cast<unsigned>(type));
    std::string line = text;
    unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xFF) +
                   static_cast<unsigned>(type);
    for (const std::uint8_t b : data) {
        std::snprintf(text, sizeof text, "%02X", b);
        line += text;
        sum += b;
    }
    std::snprintf(text, sizeof text, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
    return line + text;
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
    };
    std::string badSum = Rec(0, 0, {1, 2});
    badSum[badSum.size() - 3] ^= 1;
    const std::vector<Case> cases = {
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
        EXPECT_FALSE(
            DecodeCodeFile(c.file, Bytes(c.content), c.offset, kBufferBytes, decoded, problem))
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
        ASSERT_TRUE(
            DecodeCodeFile(c.file, Bytes(c.content), c.offset, kBufferBytes, decoded, problem))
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
    std::string brokenHex = hex;
    brokenHex[brokenHex.find("\r\n") - 1] ^= 1;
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
        {"HEX text that does not parse, named .bin", "a.bin", Bytes(brokenHex),
         LoadFileFormat::Binary, Bytes(brokenHex), true},
        {"raw bytes", "a.bin", raw, LoadFileFormat::Binary, raw, false},
        {"raw bytes without an extension", "firmware", raw, LoadFileFormat::Binary, raw, false},
    };
    for (const Case& c : cases) {
        DecodedCodeFile decoded;
        RecordProblem problem;
        ASSERT_TRUE(DecodeCodeFile(c.file, c.content, 0, kBufferBytes, decoded, problem))
            << c.name << ": " << problem.what;
        EXPECT_EQ(decoded.format, c.format) << c.name;
        EXPECT_EQ(decoded.image, c.image) << c.name;
        EXPECT_EQ(!decoded.notes.empty(), c.noted) << c.name;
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
                ASSERT_TRUE(EncodeCodeFile(format, image.data(), image.size(), base, text, error))
                    << name << ": " << error;
                DecodedCodeFile decoded;
                RecordProblem problem;
                const char* file = format == LoadFileFormat::IntelHex ? "x.hex" : "x.s19";
                ASSERT_TRUE(DecodeCodeFile(file, text, base, kBufferBytes, decoded, problem))
                    << name << ": line " << problem.line << ": " << problem.what;
                EXPECT_EQ(decoded.format, format) << name;
                EXPECT_EQ(decoded.image, image) << name;
                EXPECT_TRUE(decoded.notes.empty()) << name << ": " << decoded.notes.front();
            }
        }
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
