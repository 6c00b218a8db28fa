#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "buffers/load_file_formats.h"

namespace voltrix {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> RandomImage(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> image(n);
    for (auto& b : image)
        b = static_cast<std::uint8_t>(rng());
    return image;
}

// Valid files mangled at random: the reader must come through each without
// crashing or ending the process, and whatever it accepts fits the buffer.
TEST(LoadFileFormatsTest, MangledFilesNeverEscapeTheBuffer) {
    constexpr std::size_t kCapacity = 4096;
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const LoadFileFormat format : {LoadFileFormat::IntelHex, LoadFileFormat::SRecord}) {
        for (const std::uint32_t base : {0u, 0x0F80u}) {
            const auto image = RandomImage(200, base + 1);
            std::vector<std::uint8_t> text;
            std::string error;
            const CodeFileLayout layout{format, 16, 2};
            ASSERT_TRUE(EncodeCodeFile(layout, image.data(), image.size(), base, text, error));
            seeds.push_back(text);
        }
    }
    // Address records that reach past the small buffer below.
    const std::string linear = ":020000040001F9\r\n:03FFF00001020308\r\n:00000001FF\r\n";
    const std::string segment = ":02000002FFFFFE\r\n:01FFFF0009F8\r\n:00000001FF\r\n";
    seeds.push_back(Bytes(linear));
    seeds.push_back(Bytes(segment));
    const std::vector<std::string> fragments = {":",        "S",        "\r\n",
                                                "\n",       "\r",       " ",
                                                "00",       "FF",       "02",
                                                "04",       "05",       "S3",
                                                "S7",       "\x1A",     std::string(1, '\0'),
                                                "\xFF",     "FFFFFFFF", ":020000040FFFEC",
                                                ":04000003"};
    const char* names[] = {"f.hex", "f.s19", "f.bin", "f.mcs", "f"};

    std::mt19937 rng(12345);
    const auto below = [&](std::size_t n) {
        return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng));
    };
    int accepted = 0;
    for (int run = 0; run < 3000; ++run) {
        std::vector<std::uint8_t> file = seeds[below(seeds.size())];
        const std::size_t edits = 1 + below(4);
        for (std::size_t e = 0; e < edits; ++e) {
            const std::size_t at = below(file.size() + 1);
            switch (below(4)) {
                case 0:
                    if (at < file.size())
                        file[at] = static_cast<std::uint8_t>(rng());
                    break;
                case 1: {
                    const std::string& f = fragments[below(fragments.size())];
                    file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), f.begin(), f.end());
                    break;
                }
                case 2:
                    file.erase(file.begin() + static_cast<std::ptrdiff_t>(at),
                               file.begin() + static_cast<std::ptrdiff_t>(
                                                  std::min(file.size(), at + 1 + below(40))));
                    break;
                default:
                    if (at < file.size() && file[at] >= '0' && file[at] <= '9')
                        file[at] = static_cast<std::uint8_t>('A' + below(6));
                    break;
            }
        }
        const char* name = names[below(std::size(names))];
        DecodedCodeFile decoded;
        RecordProblem problem;
        if (DecodeCodeFile(name, file, 0, kCapacity, 0, decoded, problem)) {
            ++accepted;
            if (decoded.format != LoadFileFormat::Binary)
                ASSERT_LE(decoded.image.size(), kCapacity) << "run " << run;
            else
                ASSERT_EQ(decoded.image, file) << "run " << run;
        } else {
            ASSERT_FALSE(problem.what.empty()) << "run " << run;
        }
    }
    // Both ways out are exercised.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 3000);
}

// Inputs the libFuzzer target found (make fuzz), kept as fixed cases: each
// reached a corner of the reader.
TEST(LoadFileFormatsTest, FuzzFoundInputsKeepTheirOutcome) {
    struct Case {
        const char* name;
        const char* file;
        std::string content;
        std::uint32_t offset;
        bool accepted;
        int line;          // of the refusal
        const char* what;  // part of the refusal, or of a note when accepted
    };
    const Case cases[] = {
        {"an end record with data, then a colon", "f", ":0400000102000304F2\n:", 0, false, 2,
         "record after the end record of line 1"},
        {"one record past a 27C256 under an S-record name", "f.s19", ":02F00000040109", 0, false, 0,
         "none of its records falls inside"},
        {"overlap across lone CR lines", "f.s19", ":020001000400F9\r:020000000401F9", 0, false, 2,
         "address 1h gets 1h, but line 1 gave it 4h"},
        {"a blank before the only record, no end record", "f.s19", " :020400000001F9", 0, true, 0,
         "blanks around the records of 1 line(s)"},
        {"a 24-bit count record before any data", "f", "S604000101F9", 0, false, 1,
         "record count 257 but 0 data records"},
        {"an S0 record with no room for its address", "f.bin", "S000", 0, false, 1,
         "S0 record too short (count 0)"},
        {"a linear address past the small buffer", "f.s19",
         ":020000040100F9\r:020000000401F9\r\x1An", 0, false, 2, "address 1000000h is beyond"},
        {"records below an offset", "f.mcs", ":0400000001020304F2\t", 0xFFFF0000u, false, 1,
         "address 0h lies below the offset FFFF0000h"},
    };
    for (const Case& c : cases) {
        DecodedCodeFile decoded;
        RecordProblem problem;
        const bool accepted =
            DecodeCodeFile(c.file, Bytes(c.content), c.offset, 65536, 32768, decoded, problem);
        EXPECT_EQ(accepted, c.accepted)
            << c.name << ": line " << problem.line << ": " << problem.what;
        EXPECT_EQ(problem.line, c.line) << c.name;
        std::string said = problem.what;
        for (const std::string& note : decoded.notes)
            said += note;
        EXPECT_NE(said.find(c.what), std::string::npos) << c.name << ": " << said;
    }
}

}  // namespace
}  // namespace voltrix
