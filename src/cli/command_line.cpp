#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <deque>
#include <limits>
#include <memory>
#include <ostream>

#include "base/version.h"
#include "cli/option_values.h"
#include "front/name_match.h"

namespace voltrix::cli {

namespace {

// The speed slider's positions.
constexpr int kSpeedMin = 0;
constexpr int kSpeedMax = 20;

constexpr const char* kBoardHelp =
    "virtual[:MODEL][@PORT], ppdev[:DEVICE], direct, none or auto (default: the setting)";

// A value CLI11 checks with one of the strict readings.
CLI::Validator Strict(std::function<std::string(const std::string&)> check) {
    return CLI::Validator([check](std::string& text) { return check(text); }, "");
}

CLI::Validator NotEmpty() {
    return Strict([](const std::string& text) {
        return text.empty() ? std::string("an empty value is not allowed") : std::string();
    });
}

std::string OneLine(std::string text) {
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    return text;
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const auto& c : AllCommands())
        names.emplace_back(c.name);
    return names;
}

// Builds the parser around line; the raw option texts land in texts first
// and are read strictly by the validators.
struct Parser {
    CLI::App app{"Control program for VOLTRIX EPROM programmer boards", "voltrix-cli"};
    std::string speedText, voltageText, laneText, offsetText, lengthText, formatText, rangeText;
    // The texts of the commands' number options; a deque keeps each in place.
    std::deque<std::string> numberTexts;
    // One slot per argument of every command.
    std::vector<std::vector<std::string>> argTexts;
    std::vector<std::vector<CLI::Option*>> argOptions;
    std::vector<CLI::App*> subcommands;

    explicit Parser(CommandLine& line) {
        GlobalOptions& o = line.options;
        app.set_version_flag("-V,--version", std::string("voltrix-cli ") + kProgramVersion,
                             "Print the version and exit");
        app.require_subcommand(0, 1);
        // Options are --name on every system: a word starting with "/" is a
        // path (CLI11 reads /name as an option on Windows unless told not to).
        app.allow_windows_style_options(false);
        auto formatter = app.get_formatter();
        formatter->label("SUBCOMMAND", "COMMAND");
        formatter->label("SUBCOMMANDS", "COMMANDS");
        formatter->label("Positionals", "Arguments");
        app.footer("Run voltrix-cli COMMAND --help for the arguments of a command.");
        app.add_option("--board", o.board, kBoardHelp)->check(NotEmpty());
        app.add_option("--socket", o.socketFile, "virtual board: keep the chip's contents in FILE")
            ->type_name("FILE")
            ->check(NotEmpty());
        app.add_option("--chip", o.chip,
                       "virtual board: the chip in the socket (default: the command's "
                       "device; none: empty)")
            ->type_name("NAME")
            ->check(NotEmpty());
        // One value per --fault, so the words after it stay the command's.
        app.add_option("--fault", o.faults, "virtual board: inject FAULT into the chip")
            ->type_name("FAULT")
            ->allow_extra_args(false)
            ->check(NotEmpty());
        app.add_option("--trace", o.traceFile, "virtual board: write the socket lines as VCD")
            ->type_name("FILE")
            ->check(NotEmpty());
        app.add_option("--speed", speedText, "programming speed 0..20 (the slider)")
            ->type_name("N")
            ->check(Strict([&o](const std::string& t) {
                return ParseWhole(t, kSpeedMin, kSpeedMax, o.speed);
            }));
        app.add_option("--voltage", voltageText, "programming voltage 5, 12.5, 21 or 25")
            ->type_name("V")
            ->check(Strict([&o](const std::string& t) { return ParseVoltage(t, o.voltage); }));
        app.add_option("--lane", laneText, "bytes to program: both, hi or low")
            ->type_name("LANE")
            ->check(Strict([&o](const std::string& t) { return ParseLane(t, o.lane); }));
        app.add_option("--offset", offsetText,
                       "code files: base address taken off every record's (0x8000, 8000h)")
            ->type_name("N")
            ->check(Strict([&o](const std::string& t) { return ParseAddress(t, o.offset); }));
        app.add_option("--format", formatText,
                       "code files: bin, ihex or srec, whatever the name or content says")
            ->type_name("FORMAT")
            ->check(Strict([&o](const std::string& t) { return ParseFormat(t, o.format); }));
        app.add_option("--length", lengthText,
                       "show, hexdump: bytes to show from ADDRESS (256, 0x100 or 100h)")
            ->type_name("N")
            ->check(Strict([&o](const std::string& t) {
                std::string why = ParseAddress(t, o.length);
                if (why.empty() && o.length == 0)
                    why = "a length of 0 shows nothing";
                return why;
            }));
        app.add_flag("-s,--allow-size-mismatch", o.allowSizeMismatch,
                     "program or verify a file longer than the device, its end left out");
        app.add_flag("-y,--yes", o.yes, "answer yes to every question");
        app.add_flag("-q,--quiet", o.quiet, "only errors and results");
        app.add_flag("-v,--verbose", o.verbose, "also the time-stamped log lines of the window");
        app.add_option("--log", o.logFile, "write the time-stamped log lines to FILE")
            ->type_name("FILE")
            ->check(NotEmpty());
        app.add_flag("--json", o.json, "print one JSON object for the command");
        app.add_flag("--progress", o.progress, "draw the progress line even off a terminal");
        app.add_flag("--fast", o.fast,
                     "each chip cycle in the fewest port accesses that keep its datasheet times");

        const auto& commands = AllCommands();
        argTexts.resize(commands.size());
        argOptions.resize(commands.size());
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const CommandEntry& c = commands[i];
            CLI::App* sub = app.add_subcommand(c.name, c.description);
            sub->fallthrough();
            sub->group("Commands");
            argTexts[i].resize(c.arguments.size());
            for (std::size_t a = 0; a < c.arguments.size(); ++a) {
                const ArgumentEntry& arg = c.arguments[a];
                CLI::Option* opt = sub->add_option(arg.name, argTexts[i][a], arg.description)
                                       ->type_name("")
                                       ->check(NotEmpty());
                if (arg.required)
                    opt->required();
                argOptions[i].push_back(opt);
            }
            for (const FlagEntry& flag : c.flags)
                sub->add_flag(flag.name, o.*flag.flag, flag.description);
            for (const NumberEntry& number : c.numbers) {
                int& value = o.*number.value;
                sub->add_option(number.name, numberTexts.emplace_back(), number.description)
                    ->type_name("N")
                    ->check(Strict([&value](const std::string& t) {
                        if (ParseWhole(t, 0, std::numeric_limits<int>::max(), value).empty())
                            return std::string();
                        return "\"" + t + "\" is not a number (decimal, or hex as 0x10 or 10h)";
                    }));
            }
            for (const ValueFlagEntry& flag : c.valueFlags) {
                const auto parse = flag.parse;
                sub->add_flag(std::string(flag.name) + "{" + flag.bare + "}",
                              numberTexts.emplace_back(), flag.description)
                    ->check(Strict([&o, parse](const std::string& t) { return parse(t, o); }));
            }
            if (c.takesRange)
                sub->add_option("--range", rangeText,
                                "only addresses START to END, END included, or LENGTH bytes "
                                "from START (0x100:0x1FF, 100h+256)")
                    ->type_name("START:END|START+LENGTH")
                    ->check(Strict([&o](const std::string& t) {
                        o.rangeGiven = true;
                        return ParseRangeText(t, o.range);
                    }));
            subcommands.push_back(sub);
        }
    }

    // The selected command and its arguments, once parsed.
    void Collect(CommandLine& line) const {
        const auto& commands = AllCommands();
        for (std::size_t i = 0; i < subcommands.size(); ++i) {
            if (!subcommands[i]->parsed())
                continue;
            line.command = &commands[i];
            for (std::size_t a = 0; a < argOptions[i].size(); ++a)
                if (argOptions[i][a]->count() > 0)
                    line.args.push_back(argTexts[i][a]);
        }
    }
};

}  // namespace

// The option a parse error says was given more than once ("--speed: At
// Most 1 required but received 2"); empty for any other error.
static std::string RepeatedOption(const CLI::ParseError& error) {
    if (!dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return {};
    const std::string what = error.what();
    const std::size_t colon = what.find(':');
    if (colon == std::string::npos || what.find("At Most 1 required", colon) == std::string::npos)
        return {};
    return what.substr(0, colon);
}

int ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::ostream& out,
                     std::ostream& err) {
    // CLI11 reads "--opt=" as an option without its value and takes the next
    // word instead; an empty value is an error of its own here.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--")
            break;
        if (word.size() > 3 && word.compare(0, 2, "--") == 0 && word.back() == '=' &&
            word.find('=') == word.size() - 1) {
            err << "voltrix-cli: " << word.substr(0, word.size() - 1)
                << ": an empty value is not allowed\n";
            return 2;
        }
    }
    auto parser = std::make_unique<Parser>(line);
    CLI::App& app = parser->app;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << app.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        const std::vector<std::string> extra = app.remaining();
        if (app.get_subcommands().empty() && !extra.empty() && extra.front()[0] != '-') {
            err << "voltrix-cli: unknown command " << extra.front() << "; closest:";
            for (const auto& name : ClosestNames(CommandNames(), extra.front()))
                err << " " << name;
            err << "\n";
        } else if (const std::string repeated = RepeatedOption(e); !repeated.empty()) {
            err << "voltrix-cli: " << repeated << " is given more than once; give it once\n";
        } else {
            err << "voltrix-cli: " << OneLine(e.what()) << "\n";
        }
        return 2;
    }
    parser->Collect(line);
    if (!line.command) {
        err << "voltrix-cli: no command given (voltrix-cli --help lists them)\n";
        return 2;
    }
    return -1;
}

}  // namespace voltrix::cli
