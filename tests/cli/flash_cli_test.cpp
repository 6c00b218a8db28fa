#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

using RunResult = test::CliResult;

// Runs voltrix-cli on the virtual board.
RunResult RunCli(const std::string& args) {
    // -v: the window's log lines too, which these cases check.
    return test::RunCli("--board virtual -v " + args);
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class SocketRoundTrip : public ::testing::TestWithParam<std::pair<const char*, std::size_t>> {};

// program --verify, then read: the file comes back from the part in the
// socket file.
TEST_P(SocketRoundTrip, ProgramThenReadReturnsTheFile) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    const auto [chip, size] = GetParam();
    test::TempWorkingDirectory dir;
    const auto bytes = test::RandomBytes(size, static_cast<std::uint32_t>(size));
    WriteFile("in.bin", bytes);
    const std::string board = std::string("--chip ") + chip + " --socket socket.bin ";
    const RunResult program = RunCli(board + "-v --yes program " + chip + " in.bin --verify");
    EXPECT_EQ(program.status, 0) << chip << "\n" << program.out;
    EXPECT_NE(program.out.find("Device Contents MATCHES with Buffer Contents"), std::string::npos)
        << chip;
    const RunResult read = RunCli(board + "read " + chip + " out.bin");
    EXPECT_EQ(read.status, 0) << chip << "\n" << read.out;
    EXPECT_EQ(ReadFile("out.bin"), bytes) << chip;
}

INSTANTIATE_TEST_SUITE_P(Parts, SocketRoundTrip,
                         ::testing::Values(std::make_pair("24C08", std::size_t{1024}),
                                           std::make_pair("24C16", std::size_t{2048}),
                                           std::make_pair("24C32", std::size_t{4096}),
                                           std::make_pair("X28C256", std::size_t{32768}),
                                           std::make_pair("CAT28C256", std::size_t{32768}),
                                           std::make_pair("AT29C256", std::size_t{32768}),
                                           std::make_pair("AM29F010", std::size_t{131072}),
                                           std::make_pair("SST39SF010A", std::size_t{131072})),
                         [](const auto& p) { return std::string("chip") + p.param.first; });

TEST(FlashCommandsCliTest, EraseAndIdOnAnX28C256) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    WriteFile("socket.bin", std::vector<std::uint8_t>(32768, 0x00));
    // erase asks first, as program does: without an answer nothing changes.
    const RunResult unanswered = RunCli("--chip X28C256 --socket socket.bin erase X28C256");
    EXPECT_EQ(unanswered.status, 1) << unanswered.out;
    EXPECT_NE(unanswered.err.find("cancelled"), std::string::npos) << unanswered.err;
    EXPECT_EQ(ReadFile("socket.bin"), std::vector<std::uint8_t>(32768, 0x00));
    const RunResult erase = RunCli("-v --yes --chip X28C256 --socket socket.bin erase X28C256");
    EXPECT_EQ(erase.status, 0) << erase.out;
    EXPECT_NE(erase.out.find("XICOR 28C256 Programmed Sucessfully"), std::string::npos);
    EXPECT_EQ(ReadFile("socket.bin"), std::vector<std::uint8_t>(32768, 0xFF));

    // The 28C256 has no identifier mode: nothing to show is not a success.
    const RunResult id = RunCli("-v --chip X28C256 id X28C256");
    EXPECT_EQ(id.status, 1);
    const std::string line = "Reading Flash Code ID_________________ wait";
    const auto at = id.out.find(line);
    ASSERT_NE(at, std::string::npos) << id.out;
    EXPECT_EQ(id.out.find(">  ", at), std::string::npos) << "more lines after the first:\n"
                                                         << id.out;
}

TEST(FlashCommandsCliTest, RefusedWhereTheCommandIsNotOffered) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    EXPECT_EQ(RunCli("erase 27C256").status, 1);
    EXPECT_EQ(RunCli("id 24C16").status, 1);
    EXPECT_EQ(RunCli("id AT29F040").status, 1);  // listed as N/A
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

TEST(FlashCommandsCliTest, IdNamesTheMakerDeviceAndRow) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    struct Case {
        const char* args;
        const char* line;  // logged
        const char* row;   // printed by id without a device
    };
    const Case cases[] = {
        {"id AM29F040", "Read maker 01h (AMD), device A4h: catalog row 25 \"Flash AMD AM29F040\"",
         nullptr},
        {"--chip AM29F040 id", nullptr, "Flash AMD AM29F040"},
        {"--chip SST39SF040 id", "Read maker BFh (SST), device B7h", "Flash SST SST39SF040"},
        {"--chip AT29C256 id", nullptr, "Flash Atmel AT29C256"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.out << r.err;
        if (c.line != nullptr) {
            EXPECT_NE(r.out.find(c.line), std::string::npos) << c.args << "\n" << r.out;
        }
        if (c.row != nullptr) {
            EXPECT_EQ(Lines(r.out).back(), c.row) << c.args << "\n" << r.out;
        }
    }
    const RunResult empty = RunCli("id");
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.out.find("No identifier: empty socket, or a part that gives no identifier"),
              std::string::npos)
        << empty.out;
}

// Without -v, id DEVICE still names what it read, and an empty socket is
// an error line, not silence.
TEST(FlashCommandsCliTest, IdSaysWhatItReadInTheDefaultOutput) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    const test::CliResult found = test::RunCli("--board virtual id AM29F040");
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "Read maker 01h (AMD), device A4h: Flash AMD AM29F040 (row 25)\n");
    const test::CliResult empty = test::RunCli("--board virtual --chip none id AM29F040");
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("No identifier read from the socket: empty socket"), std::string::npos)
        << empty.err;
}

// An AM29F040 image meant for an AM29F040, with an SST39SF040 in the
// socket: refused by the identifier check, nothing written; the override
// lets it through.
TEST(FlashCommandsCliTest, IdentifierCheckRefusesAnotherPart) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    const auto image = test::RandomBytes(512 * 1024, 40);
    WriteFile("in.bin", image);
    const std::string board = "--chip SST39SF040 --socket socket.bin --yes ";
    const RunResult refused = RunCli(board + "program AM29F040 in.bin");
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("\"Flash SST SST39SF040\", not the identifier of the selected "
                               "\"Flash AMD AM29F040\": refused"),
              std::string::npos)
        << refused.out;
    const auto after = ReadFile("socket.bin");
    EXPECT_TRUE(after.empty() || after == std::vector<std::uint8_t>(512 * 1024, 0xFF))
        << "the part is still blank";

    const RunResult forced = RunCli(board + "program AM29F040 in.bin --no-id-check --verify");
    EXPECT_EQ(forced.status, 0) << forced.out;
    EXPECT_EQ(ReadFile("socket.bin"), image);
}

TEST(FlashCommandsCliTest, EraseASector) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    WriteFile("socket.bin", std::vector<std::uint8_t>(512 * 1024, 0x00));
    // --yes: erase asks first, as program does.
    const std::string board = "--yes --chip AM29F040 --socket socket.bin ";
    const RunResult erase = RunCli(board + "erase AM29F040 --sector 7");
    EXPECT_EQ(erase.status, 0) << erase.out;
    EXPECT_NE(erase.out.find("Erasing Flash sector 7 (70000h-7FFFFh)"), std::string::npos)
        << erase.out;
    auto expected = std::vector<std::uint8_t>(512 * 1024, 0x00);
    std::fill(expected.begin() + 0x70000, expected.end(), std::uint8_t{0xFF});
    EXPECT_EQ(ReadFile("socket.bin"), expected);

    const RunResult outside = RunCli(board + "erase AM29F040 --sector 8");
    EXPECT_EQ(outside.status, 1);
    EXPECT_NE(outside.out.find("sector 8 does not exist"), std::string::npos) << outside.out;
}

// The list: a header, one line per row, columns lined up, no trailing
// blanks, a reason on every closed row; the filter ignores case.
TEST(DevicesCliTest, ColumnsFilterAndReasons) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    const RunResult all = RunCli("devices");
    ASSERT_EQ(all.status, 0);
    const auto lines = Lines(all.out);
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[0].rfind("ROW", 0), 0u) << lines[0];
    for (const auto& line : lines) {
        EXPECT_NE(line.back(), ' ') << line;
        if (line.find("N/A") != std::string::npos) {
            EXPECT_GT(line.size() - line.find("N/A - "), 12u) << "a reason: " << line;
        }
    }
    const auto micro = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("uC Atmel AT90S2313 Micro") != std::string::npos;
    });
    ASSERT_NE(micro, lines.end());
    EXPECT_NE(micro->find("N/A - a microcontroller"), std::string::npos) << *micro;

    const RunResult filtered = RunCli("devices 27c08");
    ASSERT_EQ(filtered.status, 0);
    const auto some = Lines(filtered.out);
    ASSERT_EQ(some.size(), 3u) << filtered.out;
    EXPECT_NE(some[1].find("Eprom 27C080 "), std::string::npos);
    EXPECT_NE(some[2].find("Eprom 27C080 OTP"), std::string::npos);
    EXPECT_EQ(RunCli("devices nosuchpart").status, 1);
    // Parts under 1 KiB give their size in bytes, not "0 KiB".
    const RunResult small = RunCli("devices 24C01");
    ASSERT_EQ(small.status, 0);
    EXPECT_NE(small.out.find(" 128 B "), std::string::npos) << small.out;

    const RunResult select = RunCli("select AT90S2313");
    EXPECT_EQ(select.status, 1);
    EXPECT_NE(select.err.find("is not available: a microcontroller"), std::string::npos)
        << select.err;
}

}  // namespace
}  // namespace voltrix
