// info DEVICE through voltrix-cli, over the families of the catalog: the
// text names the right figures, --json gives the same facts as values, and
// an unknown device is refused as select refuses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/shell_run.h"
#include "support/started_program.h"

namespace voltrix {
namespace {

class InfoCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (test::CliPath().empty())
            GTEST_SKIP() << "VOLTRIX_CLI not set";
    }
    test::TempWorkingDirectory dir_;
};

// What python3 makes of the JSON object, in one line: size, algorithm,
// open, the pins' functions and socket pins, the identifier and the
// sectors (count x size).
constexpr const char* kSummary =
    "import json,sys; d=json.load(sys.stdin); "
    "print(d['size'], d['algorithm'], d['vpp'], d['open'], "
    "'/'.join('%s@%d' % (p['function'], p['socket_pin']) for p in d['socket']['pins']), "
    "'%02X%02X' % (d['identifier']['maker'], d['identifier']['device']) "
    "if 'identifier' in d else '-', "
    "'+'.join('%dx%d' % (s['count'], s['size']) for s in d.get('sectors', [])) or '-', "
    "'reason' in d)";

TEST_F(InfoCliTest, EachFamilysFactsInTextAndJson) {
    struct Case {
        const char* device;
        std::vector<std::string> text;  // lines or parts of lines, each in the text
        const char* json;               // kSummary's line
    };
    const std::vector<Case> cases = {
        {"27C256",
         {"Device:    Eprom 27C256 (row 10)", "Size:      32768 bytes (32 KiB)",
          "VPP:       12.75 V (12.2 V to 13 V), absolute maximum 14 V; the board offers 12.5 V",
          "Algorithm: P27256_040", "Pulse:     100 us (95 us to 105 us)",
          "28-pin part in the 32-pin ZIF socket", "its pin 1 in socket pin 3",
          "VPP pin 1 (socket 3), CE pin 20 (socket 22), OE pin 22 (socket 24)"},
         "32768 P27256_040 12.5 V True VPP@3/CE@22/OE@24/A14@29/VCC@30 - - False"},
        {"2732A",
         {"VPP:       21 V", "Pulse:     50 ms (45 ms to 55 ms)", "24-pin part",
          "OE/VPP pin 20 (socket 24)"},
         "4096 P2732 12.5/21/25 V True CE@22/OE/VPP@24/VCC@28 - - False"},
        {"27C080",
         {"Algorithm: P27080", "Pulse:     50 us (47.5 us to 52.5 us)", "A19 pin 1 (socket 1)",
          "OE/VPP pin 24 (socket 24)"},
         "1048576 P27080 12.5 V True A19@1/CE@22/OE/VPP@24/A18@31/VCC@32 - - False"},
        {"AM29F040",
         {"Identifier:   maker 01h (AMD), device A4h", "Sectors:      8 x 64 KiB at 00000h-7FFFFh",
          "Sector erase: 8 s at most", "WE pin 31 (socket 31)", "VPP:          5 V"},
         "524288 ProgramFlash 5 V True CE@22/OE@24/WE@31/VCC@32 01A4 8x65536 False"},
        {"AM29F020",
         {"3 x 64 KiB at 00000h-2FFFFh, 1 x 32 KiB at 30000h-37FFFh, 2 x 8 KiB at "
          "38000h-3BFFFh, 1 x 16 KiB at 3C000h-3FFFFh",
          "Note:"},
         "262144 ProgramFlash 5 V True CE@22/OE@24/WE@31/VCC@32 01B0 "
         "3x65536+1x32768+2x8192+1x16384 "
         "False"},
        {"SST39SF010A",
         {"maker BFh (SST), device B5h", "32 x 4 KiB", "Program time: 20 us at most"},
         "131072 ProgramFlash 5 V True CE@22/OE@24/WE@31/VCC@32 BFB5 32x4096 False"},
        {"AT29C256",
         {"maker 1Fh (Atmel), device DCh", "no sector erase", "WE pin 1 (socket 3)",
          "A14 pin 27 (socket 29)"},
         "32768 P29C256 5 V True WE@3/CE@22/OE@24/A14@29/VCC@30 1FDC - False"},
        {"X28C256",
         {"Write cycle: 10 ms at most", "A14 pin 1 (socket 3)", "WE pin 27 (socket 29)"},
         "32768 P28C256 5 V True A14@3/CE@22/OE@24/WE@29/VCC@30 - - False"},
        {"CAT28F010",
         {"VPP:        12 V, set by its routine", "VPP pin 1 (socket 1)", "maker 31h (Catalyst)"},
         "131072 P28F010 12 V True VPP@1/CE@22/OE@24/WE@31/VCC@32 31B4 - False"},
        {"24C16",
         {"Write page:  16 bytes, 1 address byte", "the board's 8-pin socket",
          "SDA on data line 7"},
         "2048 Program24CXX 5 V True  - - False"},
        {"2716",
         {"Closed:    the 2716 takes its 25 V on pin 21", "no pins are driven for this row"},
         "2048 P2732 12.5/21/25 V False  - - True"},
        {"AT90S2313",
         {"Closed:", "not wired to this board's socket"},
         "1048576 - 5 V False  - - True"},
    };
    const bool python = test::RunShell("command -v python3 >/dev/null").status == 0;
    for (const Case& c : cases) {
        const test::CliResult run = test::RunCli(std::string("info ") + c.device);
        EXPECT_EQ(run.status, 0) << c.device << "\n" << run.err;
        EXPECT_EQ(run.err, "") << c.device;
        for (const std::string& part : c.text)
            EXPECT_NE(run.out.find(part), std::string::npos) << c.device << ": " << part << "\n"
                                                             << run.out;
        if (!python)
            continue;
        const test::ShellRun json =
            test::RunShell(test::CliPath() + " --json info " + c.device +
                           " 2>/dev/null </dev/null | python3 -c \"" + kSummary + "\"");
        EXPECT_EQ(json.out, std::string(c.json) + "\n") << c.device;
    }
}

TEST_F(InfoCliTest, AnUnknownDeviceIsRefusedAsSelectRefusesIt) {
    const test::CliResult info = test::RunCli("info 27C999");
    const test::CliResult select = test::RunCli("select 27C999");
    EXPECT_EQ(info.status, 2);
    EXPECT_EQ(info.status, select.status);
    EXPECT_EQ(info.out, "");
    EXPECT_NE(info.err.find("voltrix-cli: unknown device 27C999; closest:"), std::string::npos)
        << info.err;
    EXPECT_EQ(info.err, select.err);
}

}  // namespace
}  // namespace voltrix
