// Load files that lie, through voltrix-cli program on a virtual 27C256: a
// file refused leaves the chip untouched and fails the run; what other
// tools read is read, and said so.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/intel_hex_text.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

std::string Rec(int type, unsigned address, const std::string& data) {
    return test::IntelHexRecord(type, address, {data.begin(), data.end()}, "\n");
}

const std::string kEnd = ":00000001FF\n";

struct Case {
    const char* name;
    const char* file;
    std::string content;
    std::vector<std::string> options;  // before the command
    int status;
    std::vector<std::string> said;  // each somewhere in stdout or stderr
    const char* programmed;         // the chip's first bytes afterwards ("" = erased)
};

TEST(LoadFileCliTest, LyingFilesAreRefusedAndReadableOnesSaySoInOneLine) {
    if (test::CliPath().empty())
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    std::string badSum = Rec(0, 0, "AB");
    badSum[badSum.size() - 2] ^= 1;
    const std::string hugeLine = ":" + std::string(2 * 1024 * 1024, '0') + "\n" + kEnd;
    const std::vector<Case> cases = {
        {"HEX with one bad checksum named .bin",
         "code.bin",
         Rec(0, 0, "x") + badSum + kEnd,
         {},
         1,
         {"line 2: checksum mismatch", "Will Not Open"},
         ""},
        {"S-records that do not parse, no extension",
         "code",
         "S1050000414277\nS10500024142\n",
         {},
         1,
         {"line 2: hexadecimal digit expected"},
         ""},
        {"HEX based at 8000h",
         "high.hex",
         Rec(0, 0x8000, "AB") + kEnd,
         {},
         1,
         {"none of its records falls inside the 32768 bytes",
          "voltrix-cli: the records lie outside the device; try --offset 0x8000"},
         ""},
        {"the same file with the offset",
         "high.hex",
         Rec(0, 0x8000, "AB") + kEnd,
         {"--offset", "0x8000"},
         0,
         {"Programming Device Successfull"},
         "AB"},
        {"records that overlap with different data",
         "o.hex",
         Rec(0, 0, "ABCD") + Rec(0, 2, "X") + kEnd,
         {},
         1,
         {"line 2: address 2h gets 58h, but line 1 gave it 43h"},
         ""},
        {"a record after the end record",
         "e.hex",
         Rec(0, 0, "AB") + kEnd + Rec(0, 2, "C"),
         {},
         1,
         {"line 3: record after the end record of line 2"},
         ""},
        {"a 2 MB line", "big.hex", hugeLine, {}, 1, {"line 1: line too long"}, ""},
        {"no end record and trailing blanks",
         "open.hex",
         Rec(0, 0, "AB").insert(15, "  ") + Rec(0, 2, "C"),
         {},
         0,
         {"it has no end-of-file record", "blanks around the records of 1 line(s), from line 1"},
         "ABC"},
        {"raw bytes that start with a colon",
         "raw.bin",
         std::string(":\x01\x02\xFF", 4),
         {},
         0,
         {"Programming Device Successfull"},
         ":\x01\x02"},
        {"a binary file past the buffer",
         "huge.bin",
         std::string(2100002, '\xFF'),
         {},
         1,
         {"2100002 bytes, it is bigger than the 2100001 allowed"},
         ""},
        {"a HEX file past the text limit",
         "huge.hex",
         std::string(8400005, '\n'),
         {},
         1,
         {"it is bigger than the 8400004 allowed for Intel HEX"},
         ""},
    };
    for (const Case& c : cases) {
        test::TempFolder dir;
        test::CliEnvironment env(dir.path().string());
        const std::string file = dir.Write(c.file, c.content);
        std::vector<std::string> args = {"--board", "virtual:6", "--socket", dir.Path("chip.bin")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        for (const char* word : {"--yes", "program", "27C256"})
            args.emplace_back(word);
        args.push_back(file);
        const test::CliResult run = test::RunCli(args, env);
        const std::string said = run.out + run.err;
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << said;
        for (const std::string& text : c.said)
            EXPECT_NE(said.find(text), std::string::npos) << c.name << ": " << text << "\n" << said;
        const std::string chip = dir.Read("chip.bin");
        const std::string programmed = c.programmed;
        if (programmed.empty())
            EXPECT_EQ(chip.find_first_not_of('\xFF'), std::string::npos)
                << c.name << ": the chip must stay erased";
        else
            EXPECT_EQ(chip.substr(0, programmed.size()), programmed) << c.name;
        EXPECT_EQ(dir.Read(c.file), c.content) << c.name << ": the file must not change";
    }
}

}  // namespace
}  // namespace voltrix
