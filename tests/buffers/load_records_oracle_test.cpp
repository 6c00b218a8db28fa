// The load-file reader and writer against srecord's srec_cat, an
// independent implementation of both formats: what srec_cat writes in any
// of its layouts reads back as its bytes, and what we write srec_cat reads
// without a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "buffers/load_file_formats.h"
#include "support/board_program.h"
#include "support/shell_run.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class LoadRecordsOracleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (test::RunShell("command -v srec_cat >/dev/null").status != 0)
            GTEST_SKIP() << "srec_cat (Debian package srecord) is not installed";
    }
    // srec_cat with these arguments; false when it fails or says anything.
    bool SrecCat(const std::string& arguments) const {
        const std::string err = dir.Path("srec_cat.err");
        const int status = test::RunShell("srec_cat " + arguments + " 2>" + err).status;
        return status == 0 && dir.Read("srec_cat.err").empty();
    }

    test::TempFolder dir;
};

// Two blocks with a gap between them, the second past 64 KB.
struct TwoBlocks {
    std::vector<std::uint8_t> low = test::RandomBytes(300, 1);
    std::vector<std::uint8_t> high = test::RandomBytes(5000, 2);
    static constexpr std::size_t kLowAt = 0x100;
    static constexpr std::size_t kHighAt = 0xFF00;  // runs across the 64 KB line

    std::vector<std::uint8_t> Image() const {
        std::vector<std::uint8_t> image(kHighAt + high.size(), 0xFF);
        std::copy(low.begin(), low.end(), image.begin() + kLowAt);
        std::copy(high.begin(), high.end(), image.begin() + kHighAt);
        return image;
    }
};

TEST_F(LoadRecordsOracleTest, WhatSrecCatWritesReadsBackAsItsBytes) {
    struct Case {
        const char* name;
        const char* output;  // srec_cat's output options
        const char* file;
        LoadFileFormat format;
        int addressBytes;  // the layout the reader reports
    };
    const Case cases[] = {
        {"I32HEX", "-intel", "x.hex", LoadFileFormat::IntelHex, 4},
        {"I16HEX", "-intel -address-length=3", "x.hex", LoadFileFormat::IntelHex, 3},
        {"S-records, 16-byte records", "-motorola -Output_Block_Size=16", "x.s19",
         LoadFileFormat::SRecord, 3},
        {"S37", "-motorola -address-length=4", "x.s37", LoadFileFormat::SRecord, 4},
        {"Intel HEX of 255-byte records", "-intel -Output_Block_Size=255", "x.bin",
         LoadFileFormat::IntelHex, 4},
        {"CR LF lines", "-motorola -disable=data-count -crlf", "x.mot", LoadFileFormat::SRecord, 3},
    };
    const TwoBlocks blocks;
    dir.Write("low.bin", blocks.low);
    dir.Write("high.bin", blocks.high);
    for (const Case& c : cases) {
        ASSERT_TRUE(SrecCat(dir.Path("low.bin") + " -binary -offset " +
                            std::to_string(TwoBlocks::kLowAt) + " " + dir.Path("high.bin") +
                            " -binary -offset " + std::to_string(TwoBlocks::kHighAt) + " -o " +
                            dir.Path(c.file) + " " + c.output))
            << c.name << ": " << dir.Read("srec_cat.err");
        DecodedCodeFile decoded;
        RecordProblem problem;
        ASSERT_TRUE(
            DecodeCodeFile(c.file, Bytes(dir.Read(c.file)), 0, 2100001, 0, decoded, problem))
            << c.name << ": line " << problem.line << ": " << problem.what;
        EXPECT_EQ(decoded.format, c.format) << c.name;
        EXPECT_EQ(decoded.layout.addressBytes, c.addressBytes) << c.name;
        EXPECT_TRUE(decoded.image == blocks.Image()) << c.name << ": the image differs";
        EXPECT_TRUE(decoded.notes.empty()) << c.name << ": " << decoded.notes.front();
    }
}

TEST_F(LoadRecordsOracleTest, WhatWeWriteSrecCatReadsAsTheImage) {
    struct Case {
        const char* name;
        CodeFileLayout layout;
        std::size_t length;
        std::uint32_t base;
        const char* input;  // srec_cat's input option
    };
    const Case cases[] = {
        {"I8HEX", {LoadFileFormat::IntelHex, 16, 2}, 32768, 0, "-intel"},
        {"I8HEX that must grow to I32HEX",
         {LoadFileFormat::IntelHex, 16, 2},
         70000,
         0x8000,
         "-intel"},
        {"I16HEX", {LoadFileFormat::IntelHex, 32, 3}, 200000, 0x100, "-intel"},
        {"I32HEX high up", {LoadFileFormat::IntelHex, 255, 4}, 5000, 0xFFFFE000u, "-intel"},
        {"S19", {LoadFileFormat::SRecord, 32, 2}, 65536, 0, "-motorola"},
        {"S28 from a base", {LoadFileFormat::SRecord, 250, 3}, 100000, 0x10000, "-motorola"},
        {"S37 past 2 MB records",
         {LoadFileFormat::SRecord, 16, 4},
         1100000,
         0x1000000,
         "-motorola"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> image =
            test::RandomBytes(c.length, static_cast<std::uint32_t>(c.length));
        std::vector<std::uint8_t> text;
        std::string error;
        ASSERT_TRUE(EncodeCodeFile(c.layout, image.data(), image.size(), c.base, text, error))
            << c.name << ": " << error;
        dir.Write("ours.txt", text);
        ASSERT_TRUE(SrecCat(dir.Path("ours.txt") + " " + c.input + " -offset -" +
                            std::to_string(c.base) + " -o " + dir.Path("back.bin") + " -binary"))
            << c.name << ": " << dir.Read("srec_cat.err");
        EXPECT_TRUE(Bytes(dir.Read("back.bin")) == image) << c.name << ": srec_cat reads otherwise";
    }
}

// One Intel HEX record as text.
std::string IntelRecord(unsigned address, unsigned type, const std::vector<std::uint8_t>& data) {
    std::vector<unsigned> bytes{static_cast<unsigned>(data.size()), address >> 8 & 0xFF,
                                address & 0xFF, type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (const unsigned b : bytes)
        sum += b;
    bytes.push_back((0x100 - (sum & 0xFF)) & 0xFF);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = ":";
    for (const unsigned b : bytes) {
        text += kDigits[b >> 4 & 0xF];
        text += kDigits[b & 0xF];
    }
    return text + "\n";
}

// A record that runs past the end of its 64 KB segment: under an extended
// segment address (02) its offset wraps to the segment's start; under an
// extended linear address (04), or none, its addresses run on. srec_cat
// places every byte, and so must the reader.
TEST_F(LoadRecordsOracleTest, ARecordAcrossItsSegmentsEndLandsWhereSrecCatPutsIt) {
    struct Case {
        const char* name;
        std::string addressRecord;  // before the data record ("" = none)
        unsigned offset;
        std::size_t length;
    };
    const Case cases[] = {
        {"segment 1000h, 16 bytes at FFF8h", IntelRecord(0, 2, {0x10, 0x00}), 0xFFF8, 16},
        {"segment 0, 255 bytes at FF80h", IntelRecord(0, 2, {0x00, 0x00}), 0xFF80, 255},
        {"segment F000h, the top of 1 MB", IntelRecord(0, 2, {0xF0, 0x00}), 0xFFFF, 2},
        {"segment 1234h, inside its segment", IntelRecord(0, 2, {0x12, 0x34}), 0xFFE0, 32},
        {"linear 0001h runs on", IntelRecord(0, 4, {0x00, 0x01}), 0xFFF8, 16},
        {"no address record runs on", "", 0xFFF8, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.addressRecord +
                                 IntelRecord(c.offset, 0, test::RandomBytes(c.length, 7)) +
                                 IntelRecord(0, 1, {});
        dir.Write("wrap.hex", text);
        DecodedCodeFile decoded;
        RecordProblem problem;
        ASSERT_TRUE(DecodeCodeFile("wrap.hex", Bytes(text), 0, 2100001, 0, decoded, problem))
            << "line " << problem.line << ": " << problem.what;
        // srec_cat warns of the wrapped bytes' order, which is no fault here.
        const std::string err = dir.Path("srec_cat.err");
        ASSERT_EQ(test::RunShell("srec_cat -disable-sequence-warnings " + dir.Path("wrap.hex") +
                                 " -intel -fill 0xFF 0 " + std::to_string(decoded.image.size()) +
                                 " -o " + dir.Path("back.bin") + " -binary 2>" + err)
                      .status,
                  0)
            << dir.Read("srec_cat.err");
        EXPECT_TRUE(Bytes(dir.Read("back.bin")) == decoded.image)
            << "srec_cat places them otherwise";
    }
}

}  // namespace
}  // namespace voltrix
