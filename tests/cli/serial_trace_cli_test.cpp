#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/shell_run.h"
#include "support/started_program.h"
#include "support/temp_folder.h"

// The socket traces of 24Cxx transfers, read back by sigrok's two-wire
// decoder as a logic analyser on the real board would read them.
namespace voltrix {
namespace {

// One two-wire message as the decoder tells it: the address byte as it
// decodes it ("W50", "R50"), and the data bytes after it.
struct Message {
    std::string address;
    std::vector<int> data;
};

// The messages in a VCD trace of the socket; checks that every message
// starts with a start condition and that none is left without an address.
// The trace is stamped in nanoseconds; the decoder samples it every 10 ns,
// far finer than the bus's shortest time (250 ns of data set-up), so no
// edge moves past another and the decode is ten times quicker.
std::vector<Message> DecodeTrace(const std::string& trace) {
    const test::ShellRun run = test::RunShell(
        "sigrok-cli -I vcd:downsample=10 -i '" + trace +
        "' -P i2c:scl=SCL:sda=SDA -A "
        "i2c=start:repeat-start:stop:address-read:address-write:data-read:data-write 2>&1");
    EXPECT_EQ(run.status, 0) << "sigrok-cli (scripts/install-deps.sh installs it)\n" << run.out;
    std::vector<Message> messages;
    bool open = false;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const std::string what = line.substr(line.find(": ") + 2);
        if (what == "Start" || what == "Start repeat") {
            EXPECT_TRUE(messages.empty() || !messages.back().address.empty())
                << "a message with no address byte before " << what;
            messages.push_back({});
            open = true;
        } else if (what == "Stop") {
            open = false;
        } else if (what.rfind("Address ", 0) == 0) {
            EXPECT_TRUE(open) << "an address outside a message: " << line;
            if (!messages.empty())
                messages.back().address =
                    (what[8] == 'w' ? "W" : "R") + what.substr(what.size() - 2);
        } else if (what.rfind("Data ", 0) == 0) {
            EXPECT_TRUE(open) << "data outside a message: " << line;
            if (!messages.empty())
                messages.back().data.push_back(
                    std::stoi(what.substr(what.size() - 2), nullptr, 16));
        }
    }
    return messages;
}

class SerialTraceCliTest : public ::testing::TestWithParam<const char*> {};

// In both modes: the fast sequences leave the two-wire bus as it is.
TEST_P(SerialTraceCliTest, ADecoderReadsEveryTransferOfAProgramAndARead) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    test::TempFolder files;
    // Two full 16-byte pages and a short one.
    const auto bytes = test::RandomBytes(40, 18);
    const std::string image = files.Write("in.bin", bytes);
    const std::string board = std::string(GetParam()) + "--board virtual --chip 24C16 --socket " +
                              files.Path("socket.bin");

    const test::CliResult program = test::RunCli(board + " --trace " + files.Path("program.vcd") +
                                                 " --yes program 24C16 " + image);
    ASSERT_EQ(program.status, 0) << program.out << program.err;
    EXPECT_EQ(program.err.find("two-wire"), std::string::npos) << program.err;
    const std::vector<Message> written = DecodeTrace(files.Path("program.vcd"));
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front().address, "W50") << "the first message is the first page's";
    // The page writes, in order: the word address, then the page's bytes.
    // Around them stand only messages of the select byte alone (the
    // acknowledge polling) or of the word address alone (a read's).
    std::vector<std::vector<int>> pages;
    for (const Message& m : written) {
        EXPECT_TRUE(m.address == "W50" || m.address == "R50") << m.address;
        if (m.address == "W50" && m.data.size() > 1)
            pages.push_back(m.data);
    }
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::size_t first = 16 * p;
        std::vector<int> want{static_cast<int>(first)};
        for (std::size_t i = first; i < std::min<std::size_t>(first + 16, bytes.size()); ++i)
            want.push_back(bytes[i]);
        EXPECT_EQ(pages[p], want) << "page " << p;
    }

    const test::CliResult read = test::RunCli(board + " --trace " + files.Path("read.vcd") +
                                              " read 24C16 " + files.Path("out.bin"));
    ASSERT_EQ(read.status, 0) << read.out << read.err;
    EXPECT_EQ(read.err.find("two-wire"), std::string::npos) << read.err;
    const std::vector<Message> reads = DecodeTrace(files.Path("read.vcd"));
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].address, "W50");
    EXPECT_EQ(reads[0].data, std::vector<int>{0x00});
    EXPECT_EQ(reads[1].address, "R50");
    std::vector<int> chip(2048, 0xFF);
    std::copy(bytes.begin(), bytes.end(), chip.begin());
    EXPECT_EQ(reads[1].data, chip);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SerialTraceCliTest, ::testing::Values("", "--fast "),
                         [](const auto& p) { return std::string(*p.param ? "Fast" : "Exact"); });

}  // namespace
}  // namespace voltrix
