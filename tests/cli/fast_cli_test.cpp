/*
 * Programs and reads back each chip twice on the virtual board, first with the exact sequences and
 * then with --fast. Both passes must return the file's bytes, and the programming times taken from
 * the tool's result line must show the fast pass as the shorter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/started_program.h"
#include "support/temp_folder.h"

// --fast on the command line: the same chip contents as the exact
// sequences, in less of the virtual board's time.
namespace voltrix {
namespace {

// The seconds of virtual time the tool's result line gives ("... in 7.1 s
// of virtual time"); -1 when it gives none.
double VirtualSeconds(const std::string& out) {
    // For "in 7.1 s of virtual time" the end is the space after 7.1. The nearest " in " before it
    // is skipped by its four characters, which leaves "7.1" to convert.
    const std::size_t end = out.find(" s of virtual time");
    if (end == std::string::npos)
        return -1;
    const std::size_t start = out.rfind(" in ", end);
    return start == std::string::npos ? -1 : std::stod(out.substr(start + 4, end - start - 4));
}

TEST(FastCliTest, FastProgramsAndReadsTheSameChipInLessTime) {
    if (std::getenv("VOLTRIX_CLI") == nullptr)
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    struct Case {
        const char* chip;
        std::size_t bytes;
    };
    for (const Case& c : {Case{"27C256", 32768}, Case{"AM29F040", 4096}}) {
        SCOPED_TRACE(c.chip);
        test::TempWorkingDirectory dir;
        test::TempFolder files;
        const auto bytes = test::RandomBytes(c.bytes, 34);
        const std::string image = files.Write("in.bin", bytes);
        // Index 0 holds the exact pass and index 1 the fast one.
        double seconds[2] = {};
        for (int fast = 0; fast < 2; ++fast) {
            // Separate socket files let the fast pass start on an unprogrammed chip too.
            const std::string socket = files.Path(fast ? "fast.bin" : "exact.bin");
            const std::string board = std::string(fast ? "--fast " : "") +
                                      "--board virtual --chip " + c.chip + " --socket " + socket;
            const test::CliResult program =
                test::RunCli(board + " --yes program " + c.chip + " " + image);
            ASSERT_EQ(program.status, 0) << program.out << program.err;
            seconds[fast] = VirtualSeconds(program.out);
            const test::CliResult read =
                test::RunCli(board + " read " + c.chip + " " + files.Path("out.bin"));
            ASSERT_EQ(read.status, 0) << read.out << read.err;
            const std::string back = files.Read("out.bin");
            // The read may return more than the file, as for the 4096 bytes put into the AM29F040,
            // so only the start is compared.
            EXPECT_EQ(back.substr(0, bytes.size()), std::string(bytes.begin(), bytes.end()));
        }
        // Rules out the -1 of a missing time, which would otherwise pass as shorter.
        EXPECT_GT(seconds[1], 0);
        EXPECT_LT(seconds[1], seconds[0]);
    }
}

}  // namespace
}  // namespace voltrix
