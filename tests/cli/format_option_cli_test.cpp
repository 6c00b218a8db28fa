// --format bin|ihex|srec through voltrix-cli on a virtual 27C256: the
// format named wins over the file's name and content, a file of another
// kind is refused before the chip is touched, and read writes the format
// named whatever the name says. srec_cat (Debian package srecord) makes
// and reads the load files as an independent implementation.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/shell_run.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

class FormatOptionCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (test::CliPath().empty())
            GTEST_SKIP() << "VOLTRIX_CLI not set";
        if (test::RunShell("command -v srec_cat >/dev/null").status != 0)
            GTEST_SKIP() << "srec_cat (Debian package srecord) is not installed";
        const auto bytes = test::RandomBytes(32768, 11);
        image_.assign(bytes.begin(), bytes.end());
        Write("image.bin", image_);
        // The load files carry names that tell nothing of their format.
        ASSERT_TRUE(SrecCat("image.bin -binary -o intel.dat -intel"));
        ASSERT_TRUE(SrecCat("image.bin -binary -o motorola.dat -motorola"));
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // srec_cat with these arguments; false when it fails or says anything.
    static bool SrecCat(const std::string& arguments) {
        const test::ShellRun run = test::RunShell("srec_cat " + arguments + " 2>&1");
        return run.status == 0 && run.out.empty();
    }

    test::TempWorkingDirectory dir_;
    std::string image_;
};

// Each format forced on each kind of file, through verify against a chip
// that holds the image: the load formats take only their own kind and name
// what a file of another kind looks like; bin takes any file byte for byte.
TEST_F(FormatOptionCliTest, EachFormatForcedOnEachKindOfFile) {
    const std::string board = "--board virtual --socket chip.bin ";
    ASSERT_EQ(test::RunCli(board + "--yes program 27C256 image.bin").status, 0);
    struct Case {
        const char* format;
        const char* file;
        int status;
        const char* said;  // in stdout or stderr
    };
    const Case cases[] = {
        {"bin", "image.bin", 0, "27C256 matches image.bin"},
        {"ihex", "image.bin", 1,
         "it is not an Intel HEX file, as asked: it looks like raw binary (byte "},
        {"srec", "image.bin", 1, "it is not an S-record file, as asked: it looks like raw binary"},
        {"ihex", "intel.dat", 0, "27C256 matches intel.dat"},
        {"srec", "intel.dat", 1, "it is not an S-record file, as asked: it looks like Intel HEX"},
        {"bin", "intel.dat", 1,
         "it looks like Intel HEX, and was taken byte for byte as raw binary, as asked"},
        {"srec", "motorola.dat", 0, "27C256 matches motorola.dat"},
        {"ihex", "motorola.dat", 1,
         "it is not an Intel HEX file, as asked: it looks like S-records"},
        {"bin", "motorola.dat", 1, "it looks like S-records, and was taken byte for byte"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.format) + " on " + c.file;
        const test::CliResult run =
            test::RunCli(board + "-s --format " + c.format + " verify 27C256 " + c.file);
        EXPECT_EQ(run.status, c.status) << what << "\n" << run.out << run.err;
        EXPECT_NE((run.out + run.err).find(c.said), std::string::npos) << what << "\n"
                                                                       << run.out << run.err;
    }
}

// A file refused for its format never reaches the chip: program leaves
// it erased, and no question is asked.
TEST_F(FormatOptionCliTest, AFileOfAnotherFormatIsRefusedBeforeTheChipIsTouched) {
    const std::string erased(32768, '\xFF');
    Write("chip.bin", erased);
    for (const char* format : {"ihex", "srec"}) {
        const test::CliResult run =
            test::RunCli(std::string("--board virtual --socket chip.bin --yes --format ") + format +
                         " program 27C256 image.bin");
        EXPECT_EQ(run.status, 1) << format << "\n" << run.err;
        EXPECT_NE(run.err.find("image.bin was not loaded"), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("Programmed"), std::string::npos) << run.out;
        EXPECT_TRUE(Read("chip.bin") == erased) << format << ": the chip must stay erased";
    }
    // A name that promises a load file takes raw bytes when bin is named.
    Write("raw.hex", image_);
    EXPECT_EQ(test::RunCli("--board virtual --socket chip.bin --yes --format bin program 27C256 "
                           "raw.hex")
                  .status,
              0);
    EXPECT_TRUE(Read("chip.bin") == image_);
}

// read writes the format named, whatever the file's extension, and
// srec_cat reads it back as the chip's bytes; without --format the name
// decides as before.
TEST_F(FormatOptionCliTest, ReadWritesTheFormatNamedAndSrecCatReadsItBack) {
    const std::string board = "--board virtual --socket chip.bin ";
    ASSERT_EQ(test::RunCli(board + "--yes program 27C256 image.bin").status, 0);
    struct Case {
        const char* options;
        const char* file;
        const char* srecInput;  // srec_cat's reading of it
        const char* starts;     // the file's first bytes
    };
    const Case cases[] = {
        {"--format ihex", "out.bin", "-intel", ":10000000"},
        {"--format srec", "out.hex", "-motorola", "S0"},
        {"--format bin", "out.s19", "-binary", ""},
        {"", "plain.hex", "-intel", ":10000000"},
    };
    for (const Case& c : cases) {
        const test::CliResult run =
            test::RunCli(board + c.options + " read 27C256 " + std::string(c.file));
        ASSERT_EQ(run.status, 0) << c.file << "\n" << run.err;
        EXPECT_EQ(Read(c.file).rfind(c.starts, 0), 0u) << c.file;
        ASSERT_TRUE(SrecCat(std::string(c.file) + " " + c.srecInput + " -o back.bin -binary"))
            << c.file;
        EXPECT_TRUE(Read("back.bin") == image_) << c.file;
    }
    // Standard output takes the format too.
    const test::ShellRun piped = test::RunShell(test::CliPath() + " " + board +
                                                "--format srec read 27C256 - 2>/dev/null "
                                                "</dev/null >piped.txt");
    ASSERT_EQ(piped.status, 0);
    ASSERT_TRUE(SrecCat("piped.txt -motorola -o back.bin -binary"));
    EXPECT_TRUE(Read("back.bin") == image_);
}

TEST_F(FormatOptionCliTest, AFormatNotOfferedIsAUsageError) {
    const test::CliResult run = test::RunCli("--format hex verify 27C256 image.bin");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "voltrix-cli: --format: \"hex\" is not bin, ihex or srec\n");
}

}  // namespace
}  // namespace voltrix
