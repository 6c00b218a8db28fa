#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace voltrix::cli {
namespace {

struct Parsed {
    int status = 0;
    CommandLine line;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "voltrix-cli");
    std::vector<const char*> argv;
    for (const auto& w : words)
        argv.push_back(w.c_str());
    Parsed p;
    std::ostringstream out, err;
    p.status = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.line, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& w : words)
        text += (text.empty() ? "" : "|") + w;
    return text;
}

// Each command with its arguments, its own options and global options in
// both spellings; the arguments reach the command in order.
TEST(CommandLineTest, CommandsTakeTheirArgumentsAndOptions) {
    struct Case {
        std::vector<std::string> words;
        const char* command;
        const char* args;  // joined by |
    };
    const Case cases[] = {
        {{"devices"}, "devices", ""},
        {{"select", "27C256"}, "select", "27C256"},
        {{"detect"}, "detect", ""},
        {{"--board=virtual:5@278", "read", "27C256", "-"}, "read", "27C256|-"},
        {{"blank", "Eprom 27C256"}, "blank", "Eprom 27C256"},
        {{"verify", "27C256", "f.bin"}, "verify", "27C256|f.bin"},
        {{"program", "27C256", "-", "--verify", "--blank-check"}, "program", "27C256|-"},
        {{"erase", "X28C256"}, "erase", "X28C256"},
        {{"id", "AM29F010"}, "id", "AM29F010"},
        {{"show", "27C256"}, "show", "27C256"},
        {{"show", "27C256", "12"}, "show", "27C256|12"},
        {{"hexdump", "-", "3"}, "hexdump", "-|3"},
        // Global options may also follow the command, as they always could.
        {{"program", "27C256", "f.bin", "--yes", "--speed=7"}, "program", "27C256|f.bin"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.words);
        const std::string name = Joined(c.words);
        ASSERT_EQ(p.status, -1) << name << ": " << p.err;
        ASSERT_NE(p.line.command, nullptr) << name;
        EXPECT_EQ(std::string(p.line.command->name), c.command) << name;
        EXPECT_EQ(Joined(p.line.args), c.args) << name;
    }

    const Parsed all = Parse({"--board=virtual",
                              "--socket",
                              "s.bin",
                              "--chip=27c256",
                              "--fault",
                              "stuck:1:2",
                              "--fault=weak:3:4",
                              "--trace=t.vcd",
                              "--speed",
                              "20",
                              "--voltage=21",
                              "--lane",
                              "low",
                              "-y",
                              "-q",
                              "--progress",
                              "program",
                              "27C256",
                              "f.bin",
                              "--verify"});
    ASSERT_EQ(all.status, -1) << all.err;
    const GlobalOptions& o = all.line.options;
    EXPECT_EQ(o.board, "virtual");
    EXPECT_EQ(o.socketFile, "s.bin");
    EXPECT_EQ(o.chip, "27c256");
    EXPECT_EQ(Joined(o.faults), "stuck:1:2|weak:3:4");
    EXPECT_EQ(o.traceFile, "t.vcd");
    EXPECT_EQ(o.speed, 20);
    EXPECT_EQ(o.voltage, 2);
    EXPECT_EQ(o.lane, 2);
    EXPECT_TRUE(o.yes && o.quiet && o.progress && o.verify);
    EXPECT_FALSE(o.blankCheck);
}

// --help on every command shows its description and arguments; --version
// the project's version. Both exit 0 and print on standard output.
TEST(CommandLineTest, HelpForEveryCommandAndVersion) {
    for (const CommandEntry& c : AllCommands()) {
        const Parsed p = Parse({c.name, "--help"});
        EXPECT_EQ(p.status, 0) << c.name << ": " << p.err;
        EXPECT_EQ(p.out.rfind(c.description, 0), 0u) << c.name << ":\n" << p.out;
        EXPECT_NE(p.out.find(std::string("voltrix-cli ") + c.name), std::string::npos)
            << c.name << ":\n"
            << p.out;
        for (const ArgumentEntry& a : c.arguments)
            EXPECT_NE(p.out.find(a.name), std::string::npos) << c.name << ": " << a.name;
        for (const FlagEntry& f : c.flags)
            EXPECT_NE(p.out.find(f.name), std::string::npos) << c.name << ": " << f.name;
    }
    const Parsed help = Parse({"-h"});
    EXPECT_EQ(help.status, 0);
    for (const CommandEntry& c : AllCommands())
        EXPECT_NE(help.out.find(c.name), std::string::npos) << c.name;

    const Parsed version = Parse({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("voltrix-cli ") + VOLTRIX_VERSION + "\n");
}

// Usage errors: exit 2 and one line on standard error that says what is
// wrong.
TEST(CommandLineTest, BadValuesAndWordsAreUsageErrorsOfOneLine) {
    struct Case {
        std::vector<std::string> words;
        const char* errorPart;
    };
    const Case cases[] = {
        {{"--speed", "5abc", "devices"}, "5abc"},
        {{"--speed", "0x15", "devices"}, "0x15"},
        {{"--speed", "20.9", "devices"}, "20.9"},
        {{"--speed", "-1", "devices"}, "--speed"},
        {{"--speed", "21", "devices"}, "0..20"},
        {{"--speed", "99999999999999999999", "devices"}, "0..20"},
        {{"--speed", "", "devices"}, "--speed"},
        {{"--speed=", "devices"}, "empty value"},
        {{"--board=", "devices"}, "empty value"},
        {{"--chip", "", "devices"}, "empty value"},
        {{"--socket=", "devices"}, "empty value"},
        {{"--voltage", "13", "devices"}, "12.5"},
        {{"--voltage", "12.50", "devices"}, "12.50"},
        {{"--lane", "odd", "devices"}, "both, hi or low"},
        {{"--offset", "8k", "devices"}, "not an address"},
        {{"--offset", "80h00", "devices"}, "not an address"},
        {{"--offset", "0x100000000", "devices"}, "32 bits"},
        {{"--speed"}, "--speed"},
        {{"--spead", "3", "devices"}, "--spead"},
        {{"prgram", "27C256", "f.bin"}, "closest: program"},
        {{"read", "27C256"}, "FILE"},
        {{"blank"}, "DEVICE"},
        {{"blank", ""}, "empty value"},
        {{"show", "27C256", "1", "2"}, "2"},
        {{"devices", "27C", "extra"}, "extra"},
        {{"--fault", "weak:1:2", "stuck:1:2", "devices"}, "stuck:1:2"},
        {{"hexdump", "f.bin", "--verify"}, "--verify"},
        {{}, "no command"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.words);
        const std::string name = Joined(c.words);
        EXPECT_EQ(p.status, 2) << name;
        EXPECT_TRUE(p.out.empty()) << name << ": " << p.out;
        EXPECT_NE(p.err.find(c.errorPart), std::string::npos) << name << ": " << p.err;
        ASSERT_FALSE(p.err.empty()) << name;
        EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << name << ": " << p.err;
        EXPECT_EQ(p.err.rfind("voltrix-cli: ", 0), 0u) << name << ": " << p.err;
    }
}

// Every option number is read one way: decimal, or hex as 0x10 or 10h. A
// leading zero (octal to C), a sign, a blank or a tab is a usage error that
// names the option, never a number read some other way.
TEST(CommandLineTest, OptionNumbersAreReadAsWritten) {
    struct Case {
        const char* option;
        const char* text;
        int value;  // -1: refused
    };
    const Case cases[] = {
        {"--sector", "10", 10},       {"--sector", "0", 0},          {"--sector", "0x1", 1},
        {"--sector", "0Ah", 10},      {"--sector", "010", -1},       {"--sector", "00", -1},
        {"--sector", " 1", -1},       {"--sector", "+1", -1},        {"--sector", "\t1", -1},
        {"--sector", "1 ", -1},       {"--sector", "-1", -1},        {"--sector", "0x", -1},
        {"--sector", "1e1", -1},      {"--speed", "7", 7},           {"--speed", "0x14", 20},
        {"--speed", "07", -1},        {"--speed", "+7", -1},         {"--offset", "32768", 32768},
        {"--offset", "8000h", 32768}, {"--offset", "0x8000", 32768}, {"--offset", "0100", -1},
        {"--offset", " 8000h", -1},   {"--length", "100h", 256},     {"--length", "020", -1},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.option) + " \"" + c.text + "\"";
        const bool sector = std::string(c.option) == "--sector";
        std::vector<std::string> words;
        if (sector)
            words = {"erase", "AM29F040", c.option, c.text};
        else
            words = {c.option, c.text, "show", "27C256"};
        const Parsed p = Parse(words);
        if (c.value < 0) {
            EXPECT_EQ(p.status, 2) << name;
            EXPECT_NE(p.err.find(c.option), std::string::npos) << name << ": " << p.err;
            EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << name << ": " << p.err;
            continue;
        }
        ASSERT_EQ(p.status, -1) << name << ": " << p.err;
        const GlobalOptions& o = p.line.options;
        const long long got = sector                                ? o.sector
                              : std::string(c.option) == "--speed"  ? o.speed
                              : std::string(c.option) == "--offset" ? o.offset
                                                                    : o.length;
        EXPECT_EQ(got, c.value) << name;
    }
}

}  // namespace
}  // namespace voltrix::cli
