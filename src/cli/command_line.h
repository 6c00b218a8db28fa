#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace voltrix::cli {

// What the command line asks for.
struct CommandLine {
    GlobalOptions options;
    const CommandEntry* command = nullptr;
    std::vector<std::string> args;  // the command's arguments, in order
};

// Parses argv: global options, then a command with its arguments and own
// options (global options may follow the command too; --opt=value works for
// every option). Returns -1 when the command should run, else the exit
// status to end with: 0 after --help or --version (printed on out), 2 after
// a usage error, reported on err as one line.
int ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::ostream& out,
                     std::ostream& err);

}  // namespace voltrix::cli
