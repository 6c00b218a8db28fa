#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/program.h"
#include "cli/cli_platform.h"

namespace voltrix::cli {

// Options that apply to every command.
struct GlobalOptions {
    std::string board;
    std::string socketFile;
    std::string chip;
    std::vector<std::string> faults;
    std::string traceFile;
    std::string speed;    // slider position 0..20
    std::string voltage;  // 5, 12, 12.5, 21, 25
    std::string lane;     // both | hi | low
    bool yes = false;
    bool blankCheck = false;
    bool verify = false;
};

// One run of the tool: the program on its platform and board, and the
// streams the command prints to.
struct CliSession {
    CliPlatform& platform;
    Program& program;
    std::ostream& out;
    std::ostream& err;
    const GlobalOptions& options;

    // Selects DEVICE in the device list as the operator would. Returns 0 when
    // selected, 1 when the entry is not available, 2 when nothing matches
    // (a usage error; the closest entries are named on err).
    int SelectDevice(const std::string& device);
    // Applies --speed, --voltage and --lane through their controls.
    // Returns false (after printing why) when a value is not valid.
    bool ApplyOptions();
    // True when the error alert is raised.
    bool ErrorAlertRaised() const;
};

using CommandFn = int (*)(CliSession&, const std::vector<std::string>&);

struct CommandSpec {
    const char* name;
    const char* usage;
    int minArgs;
    int maxArgs;
    CommandFn run;
};

// Every command of the tool, in the order the usage text lists them.
const std::vector<CommandSpec>& AllCommands();

// Matches a device name against the list: the catalog name or only its part
// number, without regard to case and padding. Returns the index or -1;
// closest is filled with the nearest entries when nothing matches.
int FindDevice(const std::vector<std::string>& list, const std::string& device,
               std::vector<std::string>& closest);

int Run(int argc, char** argv, std::ostream& out, std::ostream& err, std::istream& in);

}  // namespace voltrix::cli
