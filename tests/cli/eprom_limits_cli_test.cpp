#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/board_program.h"
#include "support/cli_process.h"
#include "support/temp_folder.h"

namespace voltrix {
namespace {

struct LimitCase {
    const char* name;
    std::vector<std::string> args;  // after --board virtual:MODEL --socket FILE --yes
    int model;
    std::size_t fileBytes;  // of in.bin, random
    int status;
    std::vector<std::string> said;     // each printed on stdout or stderr
    std::vector<std::string> notSaid;  // none of these printed
};

const char kOutsideRange[] = "at a VPP outside its programming range; they programmed nothing";

// What a real chip refuses, the virtual one refuses too, and the run says
// why and fails.
const LimitCase kLimits[] = {
    {"2732A at 21 V programs",
     {"--voltage", "21", "program", "2732A", "in.bin", "--verify"},
     6,
     4096,
     0,
     {"Programming Device Successfull", "Device Contents MATCHES with Buffer Contents"},
     {"voltrix-cli: 2732A: datasheet VPP", "damaged", kOutsideRange}},
    {"2732A programs by default at its datasheet 21 V",
     {"program", "2732A", "in.bin", "--verify"},
     6,
     4096,
     0,
     {"Device Size is: 4096 Bytes, Initial VPP suggested: 21V",
      "BE CAREFULL!!! You just Selected Programming Voltage as 21 Volts!!!",
      "Programming Device Successfull", "Device Contents MATCHES with Buffer Contents"},
     {"voltrix-cli: 2732A: datasheet VPP", kOutsideRange}},
    {"2732A at 12.5 V is refused before the first pulse",
     {"--voltage", "12.5", "program", "2732A", "in.bin"},
     6,
     4096,
     1,
     {"voltrix-cli: Programming refused: 2732A: datasheet VPP 21 V; 12.5 V selected; --voltage "
      "21 selects the datasheet's: the chip was not changed\n"},
     {"Programming Started", "*** Programming Failure ***", kOutsideRange}},
    {"2764A at 25 V is refused before it is ruined",
     {"--voltage", "25", "program", "2764", "in.bin"},
     6,
     8192,
     1,
     {"voltrix-cli: Programming refused: 2764: datasheet VPP 12.5 V; 25 V selected; --voltage "
      "12.5 selects the datasheet's"},
     {"damaged", "Programming Started", "Programming Device Successfull"}},
    {"2764 in the socket with 2732 selected",
     {"--chip", "2764", "--voltage", "25", "program", "2732", "in.bin"},
     6,
     4096,
     1,
     {"2764 damaged: 25 V on its pin 22 (OE), which is not its VPP pin"},
     {"Programming Device Successfull"}},
    {"a weak byte takes its full pulses",
     {"--fault", "weak:0x10:40", "program", "27C256", "in.bin", "--verify"},
     6,
     32768,
     0,
     {"Device Contents MATCHES with Buffer Contents"},
     {"shorter than its datasheet minimum", "damaged"}},
    {"model 4 does not take 21 V from the program",
     {"--voltage", "21", "program", "2732A", "in.bin"},
     4,
     4096,
     1,
     {"voltrix-cli: This board model (4) does not take the voltage from the program: 21 V "
      "selected, the board applies its own VPP",
      kOutsideRange},
     {"Programming Device Successfull"}},
    {"a short file leaves the rest of the chip as it is",
     {"program", "27C256", "in.bin", "--blank-check"},
     6,
     1000,
     0,
     {"programming leaves bytes 03E8h to 7FFFh of the device as they are; a blank check covers "
      "bytes 03E8h to 03FFh, not the rest",
      "Checked bytes 0h to 3FFh; bytes 400h to 7FFFh were not checked"},
     {}},
    {"a PC that loses the processor inside every wait: long pulses, said, harm nothing",
     {"--fault", "preempt:wait:5000", "program", "27C080", "in.bin", "--verify"},
     6,
     64,
     0,
     {"pulses ran long while the PC was busy: longest ", "Device Contents MATCHES"},
     {"shorter than its datasheet minimum"}},
    {"a PC that loses the processor after every time mark: no short pulse",
     {"--fault", "preempt:mark:500", "program", "27C256", "in.bin", "--verify"},
     6,
     64,
     0,
     {"pulses ran long while the PC was busy: longest ", "Device Contents MATCHES"},
     {"shorter than its datasheet minimum"}},
    {"the JSON result counts the long pulses and gives the longest",
     {"--json", "--fault", "preempt:wait:5000", "program", "27C080", "in.bin"},
     6,
     64,
     0,
     {"\"long_pulses\": {\"count\": ", "\"longest_ns\": ", "\"outcome\": \"succeeded\""},
     {}},
    {"a preemption at no known point is refused with the faults taken",
     {"--fault", "preempt:later:5", "program", "27C256", "in.bin"},
     6,
     64,
     2,
     {"fault \"preempt:later:5\" is not preempt:mark|check|wait:US; the virtual 27C256 takes "
      "--fault empty, pulses:N"},
     {"Programming Started"}},
    {"Blank Chk names its range",
     {"blank", "27C256"},
     6,
     0,
     0,
     {"Device IS BLANK (ERASED)", "Checked bytes 0h to 7FFFh, the whole device"},
     {}},
};

TEST(EpromLimitsCliTest, RunsFailWhereTheChipWouldAndSayWhy) {
    if (test::CliPath().empty())
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    for (const LimitCase& c : kLimits) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir("voltrix-limits");
        test::CliEnvironment env(dir.Path("home"), dir.Path("program"));
        std::filesystem::create_directories(env.home);
        std::filesystem::create_directories(env.programDir);
        if (c.fileBytes > 0)
            dir.Write("in.bin", test::RandomBytes(c.fileBytes, 21));
        // -v: the window's log lines too, which several cases check.
        std::vector<std::string> args{"-v",
                                      "--board",
                                      "virtual:" + std::to_string(c.model),
                                      "--socket",
                                      dir.Path("socket.bin"),
                                      "--yes"};
        for (const std::string& a : c.args)
            args.push_back(a == "in.bin" ? dir.Path("in.bin") : a);
        const test::CliResult r = test::RunCli(args, env);
        const std::string all = r.out + r.err;
        EXPECT_EQ(r.status, c.status) << all;
        for (const std::string& text : c.said)
            EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
        for (const std::string& text : c.notSaid)
            EXPECT_EQ(all.find(text), std::string::npos) << text << "\n" << all;
    }
}

// A programmed byte just past a 1000-byte file, in the file's last page, is
// found by the check before programming; nothing is written.
TEST(EpromLimitsCliTest, TheCheckBeforeProgrammingCoversTheFilesLastPage) {
    if (test::CliPath().empty())
        GTEST_SKIP() << "VOLTRIX_CLI not set";
    test::TempFolder dir("voltrix-limits");
    test::CliEnvironment env(dir.Path("home"), dir.Path("program"));
    std::filesystem::create_directories(env.home);
    std::filesystem::create_directories(env.programDir);
    std::string socket(32768, '\xFF');
    socket[0x3F2] = '\0';
    dir.Write("socket.bin", socket);
    dir.Write("in.bin", test::RandomBytes(1000, 22));
    const test::CliResult r = test::RunCli(
        {"-v", "--board", "virtual:6", "--chip", "27C256", "--socket", dir.Path("socket.bin"),
         "--yes", "program", "27C256", dir.Path("in.bin"), "--blank-check"},
        env);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("Address: 3F2 ][ Device Data: 0"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Programming Started"), std::string::npos) << r.out;
    EXPECT_EQ(dir.Read("socket.bin"), socket);
}

}  // namespace
}  // namespace voltrix
