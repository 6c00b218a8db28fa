#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "buffers/checksums.h"
#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/shell_run.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

// What the tool says by default, and what it says with --json, as a user and
// a script meet it.
class OwnWordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (test::CliPath().empty())
            GTEST_SKIP() << "VOLTRIX_CLI not set";
        const auto image = test::RandomBytes(32768, 7);
        Write("image.bin", std::string(image.begin(), image.end()));
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    test::TempWorkingDirectory dir_;
};

// Words that only make sense in the window, or are its log's own lines.
const char* const kWindowWords[] = {
    "Button Pressed", "Click", "Window",  "Scroll Bar", "[FILE", "Volts!!!", "Successfull",
    "Sucessfully",    ">  ",   "[ERROR]", "Menu",       "wait",  "Wait"};

TEST_F(OwnWordsTest, ANewcomersFirstCommandsUseNoWindowWords) {
    const std::string board = "--board virtual --socket socket.bin ";
    Write("x28.bin", std::string(32768, '\0'));
    struct Case {
        const char* name;
        std::string args;
        int status;
        const char* says;  // in stdout or stderr
    };
    const Case cases[] = {
        {"devices", "devices", 0, "Eprom 27C256"},
        {"select", "select 27C256", 0, "Selected 27C256: 32768 bytes, programmed at 12.5 V"},
        {"detect", board + "detect", 0, "Found a model 6 board on 378h"},
        {"blank", board + "blank 27C256", 0, "27C256 is blank: 32768 bytes of FFh in "},
        {"program", board + "--yes program 27C256 image.bin --blank-check --verify", 0,
         "Programmed 32768 bytes into 27C256 and verified them in "},
        {"verify", board + "verify 27C256 image.bin", 0,
         "27C256 matches image.bin: 32768 bytes verified in "},
        {"blank of a programmed chip", board + "blank 27C256", 1, "Blank check failed at 0000h: "},
        {"read", board + "read 27C256 back.bin", 0, "Read 32768 bytes from 27C256 in "},
        {"show", board + "show 27C256 0x10 --length 16", 0, "000010| "},
        {"hexdump", "hexdump image.bin", 0, "000000| "},
        {"sum", "sum 27C256 image.bin", 0, "Image of 32768 bytes for 27C256: sum "},
        {"erase", "--board virtual --chip X28C256 --yes erase X28C256", 0,
         "Erased every byte of X28C256 in "},
        {"program without an answer", board + "program 27C256 image.bin", 1,
         "Programming cancelled: the chip was not changed"},
        {"no board", "--board none blank 27C256", 1, "or try `--board virtual`"},
    };
    for (const Case& c : cases) {
        const test::CliResult r = test::RunCli(c.args);
        const std::string all = r.out + r.err;
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << all;
        EXPECT_NE(all.find(c.says), std::string::npos) << c.name << "\n" << all;
        for (const char* word : kWindowWords)
            EXPECT_EQ(all.find(word), std::string::npos) << c.name << ": \"" << word << "\"\n"
                                                         << all;
    }
    EXPECT_TRUE(Read("back.bin") == Read("image.bin"));
    // The no-board advice is said once.
    const test::CliResult none = test::RunCli("--board none blank 27C256");
    EXPECT_EQ(none.err.find("--board virtual"), none.err.rfind("--board virtual")) << none.err;
}

// A failure says where and what, in one line each.
TEST_F(OwnWordsTest, FailuresSayWhereAndWhat) {
    const std::string image = Read("image.bin");
    char programmed[96];
    std::snprintf(programmed, sizeof programmed,
                  "voltrix-cli: Programming failed at 0010h: wrote %02Xh, read back ",
                  static_cast<unsigned char>(image[0x10]));
    struct Case {
        const char* name;
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"a byte that never takes", "--fault weak:0x10:300 --yes program 27C256 image.bin",
         programmed},
        {"a chip that is not blank", "--fault not-erased:0x5A blank 27C256",
         "voltrix-cli: Blank check failed at 0000h: 5Ah\n"},
        {"a serial part that does not answer", "--chip 24C16 --fault silent blank 24C16",
         "voltrix-cli: Blank check failed: 24C16 does not answer on the two-wire bus\n"},
        {"a disabled command", "erase 27C256", "voltrix-cli: erase is not possible for 27C256\n"},
    };
    for (const Case& c : cases) {
        const test::CliResult r = test::RunCli("--board virtual " + c.args);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_EQ(r.err.find(c.says), r.err.rfind("voltrix-cli: ")) << c.name << ": one line\n"
                                                                    << r.err;
    }
}

// -q shows a failure and the log lines before it, not the window's hints.
TEST_F(OwnWordsTest, AQuietFailureShowsTheFailureAndNoWindowHints) {
    for (const char* args : {"--fault not-erased:0x5A blank 27C256",
                             "--fault weak:0x10:300 --yes program 27C256 image.bin"}) {
        const test::CliResult r = test::RunCli(std::string("--board virtual -q ") + args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.err.rfind("voltrix-cli: ", 0), 0u) << args << "\n" << r.err;
        EXPECT_EQ(r.err.find("Click"), std::string::npos) << args << "\n" << r.err;
        EXPECT_EQ(r.err.find("[ERROR]"), std::string::npos) << args << "\n" << r.err;
    }
}

// A refusal gives its reason on standard error without -v, and names the
// option that changes it.
TEST_F(OwnWordsTest, RefusalsSayWhyAndNameTheOptionThatChangesIt) {
    const std::string otherPart =
        "the chip gives maker 01h (AMD), device A4h, that is \"Flash AMD AM29F040\", not the "
        "identifier of the selected \"Flash SST SST39SF040\"; give `--no-id-check` to go on "
        "all the same\n";
    Write("flash.bin", std::string(524288, '\0'));
    struct Case {
        const char* name;
        std::string args;
        std::string says;  // the whole of standard error
    };
    const Case cases[] = {
        {"erase of another part", "--chip AM29F040 --yes erase SST39SF040",
         "voltrix-cli: Erasing refused: " + otherPart},
        {"program of another part", "--chip AM29F040 --yes program SST39SF040 flash.bin",
         "voltrix-cli: Programming refused: " + otherPart},
        {"a part without sectors", "--chip X28C256 --yes erase X28C256 --sector 1",
         "voltrix-cli: Erasing refused: the 28C256 has no sectors; leave out `--sector` to erase "
         "the whole chip\n"},
        {"a sector past the last", "--chip AM29F040 --yes erase AM29F040 --sector 8",
         "voltrix-cli: Erasing refused: sector 8 does not exist; AMD AM29F040 has 8, 0 to 7; "
         "leave out `--sector` to erase the whole chip\n"},
    };
    for (const Case& c : cases) {
        const test::CliResult r = test::RunCli("--board virtual " + c.args);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, c.says) << c.name;
    }
}

TEST_F(OwnWordsTest, VerboseAddsTheWindowsLogLinesAndLogWritesThem) {
    const test::CliResult plain = test::RunCli("--board virtual blank 27C256");
    const test::CliResult verbose = test::RunCli("--board virtual -v blank 27C256");
    EXPECT_EQ(plain.out.find("Device IS BLANK (ERASED)"), std::string::npos) << plain.out;
    EXPECT_NE(verbose.out.find(">  Device IS BLANK (ERASED)\n"), std::string::npos) << verbose.out;
    // The tool's own line comes after the log lines of the same step.
    EXPECT_NE(verbose.out.find("27C256 is blank"), std::string::npos) << verbose.out;

    const test::CliResult logged = test::RunCli("--board virtual --log run.log blank 27C256");
    EXPECT_EQ(logged.out, plain.out.substr(0, plain.out.find(" in ")) +
                              logged.out.substr(logged.out.find(" in ")))
        << "the terminal shows what it shows without --log";
    const std::string log = Read("run.log");
    EXPECT_NE(log.find(">  Device Eprom 27C256 was Selected\n"), std::string::npos) << log;
    EXPECT_NE(log.find(">  Device IS BLANK (ERASED)\n"), std::string::npos) << log;
    EXPECT_EQ(test::RunCli("--board virtual --log no/such/folder/run.log blank 27C256").status, 1);
}

// Every command gives one object that python3's JSON reader takes, also when
// it fails or its words are wrong.
TEST_F(OwnWordsTest, JsonParsesForEveryCommand) {
    if (test::RunShell("command -v python3 >/dev/null").status != 0)
        GTEST_SKIP() << "python3 is not installed";
    const std::string board = "--board virtual --socket socket.bin ";
    const std::string commands[] = {
        "devices",
        "select 27C256",
        "select 2716",
        board + "detect",
        "--board none detect",
        board + "blank 27C256",
        board + "--yes program 27C256 image.bin --verify",
        board + "verify 27C256 image.bin",
        board + "--fault stuck:0x20:0:0 verify 27C256 image.bin",
        board + "read 27C256 out.bin",
        board + "show 27C256 1",
        "hexdump image.bin 0x10 --length 4",
        "sum 27C256 image.bin",
        "--board virtual --chip X28C256 --yes erase X28C256",
        "--board virtual --chip X28C256 id X28C256",
        "--board virtual --chip AM29F040 id",
        "-v " + board + "blank 27C256",
        "--board none blank 27C256",
        "--fault bogus blank 27C256",
        "blank",
        "nosuchcommand",
    };
    for (const std::string& command : commands) {
        const test::ShellRun run =
            test::RunShell(test::CliPath() + " --json " + command +
                           " 2>/dev/null </dev/null | python3 -m json.tool >/dev/null && echo ok");
        EXPECT_EQ(run.out, "ok\n") << command;
    }
    // The chip on standard output, the object on standard error.
    const test::ShellRun onStderr = test::RunShell(
        test::CliPath() + " --json " + board +
        "read 27C256 - 2>&1 >/dev/null </dev/null | python3 -m json.tool >/dev/null && echo ok");
    EXPECT_NE(onStderr.out.find("ok"), std::string::npos) << onStderr.out;
}

TEST_F(OwnWordsTest, JsonNamesTheOutcomeSizesSumsAndEveryDifference) {
    const std::string board = "--board virtual --socket socket.bin ";
    ASSERT_EQ(test::RunCli(board + "--yes program 27C256 image.bin").status, 0);
    const test::CliResult sum = test::RunCli("--json sum 27C256 image.bin");
    EXPECT_NE(sum.out.find("\"outcome\": \"succeeded\", \"exit_status\": 0"), std::string::npos)
        << sum.out;
    EXPECT_NE(sum.out.find("\"sums\": {\"bytes\": 32768, \"sum16\": \""), std::string::npos)
        << sum.out;

    // Two bytes held at 0 where the image has a 1 in bit 0.
    const std::string image = Read("image.bin");
    std::vector<std::size_t> odd;
    for (std::size_t a = 0x100; odd.size() < 20 && a < image.size(); ++a)
        if (image[a] & 1)
            odd.push_back(a);
    std::string faults;
    for (const std::size_t a : odd)
        faults += " --fault stuck:" + std::to_string(a) + ":0:0";
    const test::CliResult plain = test::RunCli(board + faults + " verify 27C256 image.bin");
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find("Verify failed: 20 bytes of 32768 differ from image.bin"),
              std::string::npos)
        << plain.err;
    char first[64];
    std::snprintf(first, sizeof first, "  %04zXh: expected %02Xh, found %02Xh\n", odd[0],
                  static_cast<unsigned char>(image[odd[0]]),
                  static_cast<unsigned char>(image[odd[0]]) & 0xFE);
    EXPECT_NE(plain.out.find(first), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("... and 4 more"), std::string::npos) << plain.out;

    const test::CliResult json =
        test::RunCli("--json " + board + faults + " verify 27C256 image.bin");
    EXPECT_NE(json.out.find("\"differing_bytes\": 20"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("{\"address\": " + std::to_string(odd[19])), std::string::npos)
        << "all of them";
    EXPECT_NE(json.out.find("\"outcome\": \"failed\", \"exit_status\": 1"), std::string::npos);
    EXPECT_NE(json.out.find("\"clock\": \"virtual\""), std::string::npos);
}

// The object is built from the values, not cut out of the lines: its
// sums are the image's, the log lines of -v keep off standard output, an
// id without DEVICE gives what answered, a refusal lists its reason, and a
// name that is not UTF-8 leaves the text JSON.
TEST_F(OwnWordsTest, JsonHoldsTheValuesAndNothingElseOnStandardOutput) {
    const std::string image = Read("image.bin");
    const ImageSums sums =
        ComputeImageSums(reinterpret_cast<const std::uint8_t*>(image.data()), image.size());
    char sumsJson[96];
    std::snprintf(sumsJson, sizeof sumsJson,
                  "\"sums\": {\"bytes\": 32768, \"sum16\": \"%04X\", \"crc32\": \"%08X\"}",
                  static_cast<unsigned>(sums.sum16), static_cast<unsigned>(sums.crc32));
    const std::string nonUtf8 = "n\xE9\xFF.bin";
    Write(nonUtf8, image);
    struct Case {
        const char* name;
        std::string args;
        int status;
        std::string member;  // in the one line of standard output
        const char* onStderr;
    };
    const Case cases[] = {
        {"sums", "sum 27C256 image.bin", 0, sumsJson, ""},
        {"log lines", "-v --board virtual blank 27C256", 0, "\"blank\": true",
         ">  Device IS BLANK (ERASED)\n"},
        {"id without a device", "--board virtual --chip AM29F040 id", 0,
         "\"identifier\": {\"maker\": 1, \"device\": 164, \"maker_name\": \"AMD\", \"row\": "
         "25, \"name\": \"Flash AMD AM29F040\"}",
         ""},
        {"a part's own size", "devices 2716", 0,
         "{\"row\": 0, \"name\": \"Eprom 2716\", \"type\": \"EPROM\", \"size\": 2048, ", ""},
        {"a closed row", "select 2716", 1,
         "\"errors\": [\"device 2716 is not available: the 2716 takes its 25 V on pin 21",
         "voltrix-cli: device 2716 is not available"},
        {"a name that is not UTF-8", "sum 27C256 " + nonUtf8, 0,
         "\"file\": \"n\\u00e9\\u00ff.bin\"", ""},
    };
    // Windows names files in UTF-16, so the Windows build never meets a
    // name that is not UTF-8.
    const bool windowsNames = std::getenv("WINEPREFIX") != nullptr;
    for (const Case& c : cases) {
        if (windowsNames && c.args.find(nonUtf8) != std::string::npos)
            continue;
        const test::CliResult r = test::RunCli("--json " + c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out << r.err;
        EXPECT_EQ(r.out.rfind('{', 0), 0u) << c.name << "\n" << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << c.name << ": one line\n" << r.out;
        EXPECT_NE(r.out.find(c.member), std::string::npos) << c.name << "\n" << r.out;
        EXPECT_NE(r.err.find(c.onStderr), std::string::npos) << c.name << "\n" << r.err;
    }
}

// The lines say which image their sums are of, what a ticked step that
// did not run was skipped for, and a HEX file cut off before its end.
TEST_F(OwnWordsTest, LinesSayWhatWasSummedAndWhatWasSkipped) {
    Write("short.bin", std::string(1000, '\x11'));
    Write("cut.hex", ":0400000001020304F2\n");
    const auto sumsOf = [](std::string bytes, std::size_t length) {
        bytes.resize(length, '\xFF');
        const ImageSums sums =
            ComputeImageSums(reinterpret_cast<const std::uint8_t*>(bytes.data()), length);
        char text[48];
        std::snprintf(text, sizeof text, "sum %04Xh, CRC-32 %08Xh",
                      static_cast<unsigned>(sums.sum16), static_cast<unsigned>(sums.crc32));
        return std::string(text);
    };
    struct Case {
        const char* name;
        std::string args;
        std::string line;  // a whole line of standard output or standard error
    };
    const Case cases[] = {
        {"a short file", "sum 24C08 short.bin",
         "Loaded short.bin: 1000 bytes; with FFh past them, the 1024-byte image for 24C08 has " +
             sumsOf(std::string(1000, '\x11'), 1024)},
        {"a long file", "-s sum 24C08 image.bin",
         "Loaded image.bin: 32768 bytes; the first 1024, the image for 24C08, have " +
             sumsOf(Read("image.bin"), 1024)},
        {"a file the size of the device", "sum 27C256 image.bin",
         "Loaded image.bin: 32768 bytes, " + sumsOf(Read("image.bin"), 32768)},
        {"a HEX file without its end", "sum 27C256 cut.hex",
         "voltrix-cli: cut.hex: it has no end-of-file record; all its records were read, as "
         "other tools read them"},
        {"a serial part's blank check",
         "--board virtual --chip 24C08 --yes program 24C08 short.bin --blank-check",
         "Blank check skipped: a serial EEPROM has none, each byte is written over what it "
         "holds"},
    };
    for (const Case& c : cases) {
        const test::CliResult r = test::RunCli(c.args);
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.out << r.err;
        const std::string all = "\n" + r.out + r.err;
        EXPECT_NE(all.find("\n" + c.line + "\n"), std::string::npos) << c.name << "\n" << all;
        EXPECT_EQ(all.find("Blank check passed"), std::string::npos) << c.name << "\n" << all;
    }
    const test::CliResult serial = test::RunCli(
        "--json --board virtual --chip 24C08 --yes program 24C08 short.bin --blank-check");
    EXPECT_NE(serial.out.find("\"blank_check\": false"), std::string::npos) << serial.out;
    const test::CliResult json = test::RunCli("--json sum 27C256 cut.hex");
    EXPECT_NE(json.out.find("\"warnings\": [\"cut.hex: it has no end-of-file record; all its "
                            "records were read, as other tools read them\"]"),
              std::string::npos)
        << json.out;
}

// A failed verify reports from its own pass over the chip: it takes the
// board time a matching verify takes, and names each byte that differs.
TEST_F(OwnWordsTest, AFailedVerifyReadsTheChipOnce) {
    struct Case {
        const char* chip;
        std::size_t size;
    };
    for (const Case& c : {Case{"27C256", 32768}, Case{"24C08", 1024}}) {
        const std::string chip = c.chip;
        const std::string board = "--board virtual --chip " + chip + " --socket " + chip + ".bin ";
        std::string image = Read("image.bin").substr(0, c.size);
        Write("a.bin", image);
        ASSERT_EQ(test::RunCli(board + "--yes program " + chip + " a.bin").status, 0) << chip;
        for (const std::size_t at : {std::size_t{5}, c.size / 2, c.size - 1})
            image[at] = static_cast<char>(~image[at]);
        Write("b.bin", image);
        const auto elapsed = [](const std::string& json) {
            const std::size_t at = json.find("\"elapsed\": ");
            return at == std::string::npos ? std::string()
                                           : json.substr(at, json.find('}', at) - at);
        };
        const test::CliResult matching =
            test::RunCli("--json " + board + "verify " + chip + " a.bin");
        const test::CliResult failed =
            test::RunCli("--json " + board + "verify " + chip + " b.bin");
        EXPECT_EQ(matching.status, 0) << chip;
        EXPECT_EQ(failed.status, 1) << chip;
        EXPECT_FALSE(elapsed(matching.out).empty()) << matching.out;
        EXPECT_EQ(elapsed(failed.out), elapsed(matching.out)) << chip;
        EXPECT_EQ(failed.err, "voltrix-cli: Verify failed: 3 bytes of " + std::to_string(c.size) +
                                  " differ from b.bin\n")
            << chip;
        char last[64];
        std::snprintf(last, sizeof last, "{\"address\": %zu, \"expected\": %u, \"found\": %u}]",
                      c.size - 1, static_cast<unsigned char>(image[c.size - 1]),
                      static_cast<unsigned char>(~image[c.size - 1]));
        EXPECT_NE(failed.out.find(
                      std::string("\"differing_bytes\": 3, \"mismatches\": [{\"address\": 5, ")),
                  std::string::npos)
            << failed.out;
        EXPECT_NE(failed.out.find(last), std::string::npos) << failed.out;
    }
}

// An Intel HEX file with one record at address and one at last.
std::string HexRecords(unsigned address, unsigned last) {
    std::string text;
    for (const unsigned at : {address, last}) {
        unsigned sum = 1 + (at >> 8) + (at & 0xFF) + 0x55;
        char line[32];
        std::snprintf(line, sizeof line, ":01%04X0055%02X\n", at, (0x100 - (sum & 0xFF)) & 0xFF);
        text += line;
    }
    return text + ":00000001FF\n";
}

TEST_F(OwnWordsTest, AFileLongerThanTheDeviceIsAnErrorUnlessAsked) {
    const auto longer = test::RandomBytes(40000, 3);
    Write("long.bin", std::string(longer.begin(), longer.end()));
    Write("short.bin", std::string(1000, '\x11'));
    Write("twice.bin", std::string(65537, '\x22'));
    struct Case {
        const char* name;
        std::string args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"too long", "program 27C256 long.bin", 1,
         "long.bin holds 40000 bytes, more than the 32768 of 27C256"},
        {"too long, allowed", "-s program 27C256 long.bin", 0, "bytes from 8000h on are left out"},
        {"a byte lane", "--lane hi program 27C256 long.bin", 0, "Programmed 20000 bytes"},
        {"longer than a lane takes", "--lane low program 27C256 twice.bin", 1,
         "twice.bin holds 65537 bytes, more than the 65536 a byte lane of 27C256 takes (twice "
         "its 32768); `-s` leaves the end out\n"},
        {"shorter", "program 27C256 short.bin", 0,
         "programming leaves bytes 03E8h to 7FFFh of the device as they are"},
        {"verify too", "verify 27C256 long.bin", 1, "more than the 32768 of 27C256"},
    };
    for (const Case& c : cases) {
        const test::CliResult r = test::RunCli("--board virtual --yes " + c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.name << "\n"
                                                                   << r.out << r.err;
    }
}

// A HEX file made for a chip at 8000h in its target: the error names the
// --offset that fits.
TEST_F(OwnWordsTest, ALoadFileBasedAboveTheChipNamesTheOffset) {
    Write("target.hex", HexRecords(0x8000, 0xFFFF));
    if (test::RunCli("hexdump target.hex").status != 0)
        GTEST_SKIP() << "this build reads no Intel HEX files";
    const test::CliResult r = test::RunCli("--board virtual --yes program 27C256 target.hex");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("try --offset 0x8000"), std::string::npos) << r.err;
    EXPECT_EQ(
        test::RunCli("--board virtual --yes --offset 0x8000 program 27C256 target.hex").status, 0);
}

TEST_F(OwnWordsTest, ReadChecksItsOutputBeforeReading) {
    const test::CliResult r = test::RunCli("--json --board virtual read 27C256 no/such/out.bin");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("no/such/out.bin cannot be written"), std::string::npos) << r.out;
    // Nothing was read: no time passed on the virtual board.
    EXPECT_EQ(r.out.find("\"device\""), std::string::npos) << r.out;
    Write("kept.bin", "keep");
    EXPECT_EQ(test::RunCli("--board virtual --chip none read 27C256 kept.bin").status, 0);
}

TEST_F(OwnWordsTest, VersionOnShortAndLongOption) {
    for (const char* option : {"-V", "--version"}) {
        const test::CliResult r = test::RunCli(option);
        EXPECT_EQ(r.status, 0) << option;
        EXPECT_EQ(r.out.rfind("voltrix-cli ", 0), 0u) << option << r.out;
    }
}

// The list a refused fault ends with is the chip's whole list, no more:
// "empty" for EPROMs only, sector protection for the AMD kind only, an
// identifier to fake only where the chip has one. Every fault given is
// checked, those after "empty" too. The virtual PC's preemption faults,
// which every chip takes, close each list.
TEST_F(OwnWordsTest, FaultErrorsListWhatTheChipTakes) {
    struct Case {
        const char* faults;
        const char* chip;
        const char* names;  // the error's end
    };
    const char* kId = "wrong-id:MMDD (maker MM, device DD in hex, e.g. wrong-id:1F5D)";
    const Case cases[] = {
        {"--fault bogus", "27C256",
         "empty, pulses:N, weak:ADDR:N, stuck:ADDR:BIT[:0|1], not-erased[:VALUE], vpp:VOLTS"},
        {"--fault empty --fault bogus", "27C256", "not-erased[:VALUE], vpp:VOLTS"},
        {"--fault bogus", "24C16", "takes --fault silent, stop-ack:N, write-protect, slow-write"},
        {"--fault empty", "24C16", "takes --fault silent, stop-ack:N, write-protect, slow-write"},
        {"--fault bogus", "X28C256", "takes --fault stuck-page:N, slow-write, protected"},
        {"--fault wrong-id:1F5D", "CAT28C256", "takes --fault stuck-page:N, slow-write, protected"},
        {"--fault bogus", "AT29C256", "stuck-page:N, slow-write, protected, "},
        {"--fault protected-sector:1", "SST39SF040", "takes --fault slow, "},
        {"--fault bogus", "AM29F040", "takes --fault slow, protected-sector:N, "},
        {"--fault bogus", "CAT28F010", "takes --fault weak:ADDR:N, slow-erase:N, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.faults) + " " + c.chip);
        const test::CliResult r =
            test::RunCli(std::string("--board virtual ") + c.faults + " blank " + c.chip);
        EXPECT_EQ(r.status, 2);
        std::string expected = c.names;
        if (expected.back() == ' ')
            expected += kId;
        expected += ", preempt:mark|check|wait:US\n";
        ASSERT_GE(r.err.size(), expected.size()) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - expected.size()), expected) << r.err;
    }
}

}  // namespace
}  // namespace voltrix

namespace voltrix {
namespace {

// The tool's own sentences where the window's captions or the parser's words
// used to show through, and the system's reason where a file will not open.
TEST(OwnWordsCliTest, MessagesUseTheToolsOwnWords) {
    if (test::CliPath().empty())
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempWorkingDirectory dir;
    struct Case {
        const char* name;
        std::string args;
        int status;
        const char* says;   // on standard error
        const char* never;  // nowhere in it
    };
    const Case cases[] = {
        {"id of a row without one", "--board virtual id 27C256", 1,
         "voltrix-cli: 27C256 has no identifier to read: id works on the flash rows\n",
         "Show Flash Code ID#"},
        {"an option given twice", "--board virtual --speed 3 --speed 4 blank 27C256", 2,
         "voltrix-cli: --speed is given more than once; give it once\n", "At Most"},
        {"an option of the command given twice",
         "--board virtual show 27C256 0 --length 16 --length 32", 2,
         "voltrix-cli: --length is given more than once; give it once\n", "required"},
        {"a file in a folder that is not there",
         "--board virtual read 27C256 no-such-folder/back.bin", 1,
         "no-such-folder/back.bin cannot be written: No such file or directory", "Click"},
        {"wrong-id on an EEPROM without identification",
         "--board virtual --chip X28C256 --fault wrong-id:1F5D blank X28C256", 2,
         "has no fault \"wrong-id:1F5D\": it has no product identification to give a wrong one",
         "wrong-id:MMDD"},
        {"wrong-id on the CAT28C256",
         "--board virtual --chip CAT28C256 --fault wrong-id:1F5D blank CAT28C256", 2,
         "it has no product identification", "wrong-id:MMDD"},
    };
    for (const Case& c : cases) {
        const test::CliResult r = test::RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_EQ((r.out + r.err).find(c.never), std::string::npos) << c.name << "\n" << r.err;
    }
}

}  // namespace
}  // namespace voltrix
