/*
 * Turns the window's arguments into a WindowCommandLine in one pass from left to right. Flags set
 * a bool, options with a value go through a table to their field of BoardOptions, faults are
 * collected in a list, and the rest are gathered as file names and counted at the end. On an error
 * the fields already read stay set, so the caller has to go by the return value.
 */
#include "win/window_command_line.h"

namespace voltrix::win {

namespace {

// Ties an option's name to the string member it fills, so another option of this kind needs a row
// here and its name in the test for a separate value below.
struct ValueOption {
    const char* name;
    std::string BoardOptions::*text;
};

constexpr ValueOption kValueOptions[] = {
    {"--board", &BoardOptions::boardText},
    {"--chip", &BoardOptions::chip},
    {"--socket", &BoardOptions::socketFile},
    {"--trace", &BoardOptions::traceFile},
};

}  // namespace

bool ParseWindowCommandLine(const std::vector<std::string>& args, WindowCommandLine& options,
                            std::string& error) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help doesn't end the reading: a later bad argument still makes the call fail.
        if (arg == "--help" || arg == "-h" || arg == "/?") {
            options.help = true;
            continue;
        }
        if (arg == "--version" || arg == "-V") {
            options.version = true;
            continue;
        }
        if (arg == "--fast") {
            options.fast = true;
            continue;
        }
        // What doesn't begin with two dashes is a file name, even "-x". After a bare "--" the rest
        // are file names whatever they look like.
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0 || arg == "--") {
            if (arg == "--" && i + 1 < args.size())
                files.insert(files.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            else if (arg != "--")
                files.push_back(arg);
            if (arg == "--")
                break;
            continue;
        }
        // Split at the first equals sign, so "--socket=a=b.bin" gives the value "a=b.bin"; without
        // one, the name is the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (name == "--board" || name == "--chip" || name == "--socket" ||
                   name == "--trace" || name == "--fault") {
            if (i + 1 >= args.size()) {
                error = "missing value after " + name;
                return false;
            }
            // The next argument is taken as it stands: "--chip --fast" names a chip "--fast" and
            // doesn't set the flag.
            value = args[++i];
        }
        if (name == "--fault") {
            options.board.faults.push_back(value);
            continue;
        }
        bool known = false;
        for (const ValueOption& option : kValueOptions)
            if (name == option.name) {
                // A repeated option overwrites the earlier value; faults add up instead.
                options.board.*option.text = value;
                known = true;
            }
        if (!known) {
            error = "unknown option '" + name + "'";
            return false;
        }
    }
    if (files.size() > 1) {
        error = "only one file can be opened at start, got " + std::to_string(files.size());
        return false;
    }
    if (!files.empty())
        options.file = files.front();
    return true;
}

std::string WindowCommandLineHelp() {
    return "Usage: voltrix [options] [FILE]\n"
           "Control program for the VOLTRIX parallel-port memory-chip programmers.\n\n"
           "Options:\n"
           "  -h, --help        Displays this help.\n"
           "  -V, --version     Displays version information.\n"
           "  --board BOARD     The board: virtual[:MODEL][@PORT], inpout or none\n"
           "                    (default: the Board setting, else auto).\n"
           "  --chip NAME       Virtual board: the chip in its socket.\n"
           "  --socket FILE     Virtual board: keep the chip's contents in FILE.\n"
           "  --fault FAULT     Virtual board: a fault to inject (repeatable).\n"
           "  --trace FILE      Virtual board: write the socket lines to a VCD file.\n"
           "  --fast            Each chip cycle in the fewest port accesses that keep its\n"
           "                    datasheet times.\n\n"
           "Arguments:\n"
           "  FILE              A code file to open at start.\n";
}

}  // namespace voltrix::win
