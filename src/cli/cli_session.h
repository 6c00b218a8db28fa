#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/command_api.h"
#include "cli/cli_platform.h"
#include "cli/cli_report.h"

namespace voltrix::cli {

class ProgressLine;

// Options that apply to every command, as parsed and checked: numbers are
// whole and in range, choices are indexes of their option buttons.
struct GlobalOptions {
    std::string board;
    std::string socketFile;
    std::string chip;
    std::vector<std::string> faults;
    std::string traceFile;
    int speed = -1;            // slider position, -1 = not given
    int voltage = -1;          // Voltage_button index (5, 12.5, 21, 25 V), -1 = not given
    int lane = -1;             // HiLow_button index (both, hi, low), -1 = not given
    std::uint32_t offset = 0;  // base address subtracted from load-file records
    ChosenFormat format;       // --format: the code files' format, over name and content
    bool yes = false;
    bool quiet = false;
    bool verbose = false;  // the program's own time-stamped log lines too
    bool json = false;     // one JSON object per command instead of lines
    std::string logFile;   // the program's log lines also into this file
    // A file longer than the device is programmed, its end left out.
    bool allowSizeMismatch = false;
    // show and hexdump: bytes to show from the address; 0 = one page.
    std::uint32_t length = 0;
    bool progress = false;  // draw the progress line even off a terminal
    bool fast = false;      // the fast sequences instead of the exact ones
    // program only: the two automatic steps.
    bool blankCheck = false;
    bool verify = false;    // accepted; verifying is the default
    bool noVerify = false;  // program without the verify after it
    // program and erase: go on when the chip's identifier is not the row's.
    bool noIdCheck = false;
    // erase only: the sector to erase, -1 = the whole chip.
    int sector = -1;
    // program only: the erase before it (--erase, --erase=sectors).
    EraseFirst erase = EraseFirst::None;
    // read, blank, verify and program: the address range to keep to.
    bool rangeGiven = false;
    RangeRequest range;
};

// One run of the tool: the program's command interface on its platform and
// board, and the streams the command prints to.
struct CliSession {
    CliPlatform& platform;
    CommandApi& api;
    std::ostream& out;
    std::ostream& err;
    const GlobalOptions& options;
    CliReport& report;
    ProgressLine* progress = nullptr;  // set while a progress line may be drawn
    // FILE as the user gave it ("-" stays "-"), for the tool's own lines.
    std::string fileName = {};
    bool virtualTime = false;  // the board's clock is virtual

    // The part number of the selected device ("27C256").
    std::string DeviceName() const;
    // FILE as the lines name it: "image.bin", or "standard input/output".
    std::string FileText() const;
    // Seconds on the board's clock since the command began.
    double ElapsedSeconds() const;
    std::uint64_t startNs = 0;

    // The catalog row DEVICE names, matched as SelectDevice matches it; -1
    // (the closest entries named on err) when none does.
    int DeviceRow(const std::string& device);
    // Selects DEVICE, matched against the catalog's names. Returns 0 when
    // selected, 1 when the entry is not available, 2 when nothing matches
    // (a usage error; the closest entries are named on err).
    int SelectDevice(const std::string& device);
    // Applies --speed, --voltage, --lane and --no-id-check.
    // Returns false (after printing why) when a value is not offered.
    bool ApplyOptions();
    // Names the operation the progress bar follows from now on.
    void ProgressOperation(const std::string& operation);
};

using CommandFn = int (*)(CliSession&, const std::vector<std::string>&);

// A positional argument of a command.
struct ArgumentEntry {
    const char* name;         // DEVICE, FILE, PAGE
    const char* description;  // for --help
    bool required;
};

// An option of one command alone, setting a flag of the options.
struct FlagEntry {
    const char* name;  // e.g. "--verify"
    const char* description;
    bool GlobalOptions::*flag;
};

// An option of one command alone that takes a number.
struct NumberEntry {
    const char* name;  // e.g. "--sector"
    const char* description;
    int GlobalOptions::*value;
};

// An option of one command alone that may take a value: given bare it
// stands for its bare value ("--erase" as "--erase=chip"); parse reads the
// value into the options and returns why it is refused, or "".
struct ValueFlagEntry {
    const char* name;  // e.g. "--erase"
    const char* description;
    const char* bare;
    std::string (*parse)(const std::string& value, GlobalOptions& options);
};

// What a command's argument names (for the virtual socket's default chip,
// the board warnings and `-` as a file).
enum class FileUse { kNone, kIn, kOut };

struct CommandEntry {
    const char* name = "";
    const char* description = "";  // the line --help shows
    std::vector<ArgumentEntry> arguments = {};
    bool usesBoard = true;          // false: runs on no port, and no board warning is shown
    FileUse file = FileUse::kNone;  // FILE read (`-`: stdin) or written (`-`: stdout)
    // What the progress line calls the command's walk over the chip; none
    // for commands without one.
    const char* operation = nullptr;
    std::vector<FlagEntry> flags = {};
    std::vector<NumberEntry> numbers = {};
    std::vector<ValueFlagEntry> valueFlags = {};
    bool takesRange = false;  // --range START:END or START+LENGTH
    CommandFn run = nullptr;
};

// Every command of the tool, in the order the usage text lists them.
const std::vector<CommandEntry>& AllCommands();

// Matches a device name against the list: the catalog name or only its part
// number, without regard to case and padding. Returns the index or -1;
// closest is filled with the nearest entries when nothing matches.
int FindDevice(const std::vector<std::string>& list, const std::string& device,
               std::vector<std::string>& closest);

int Run(int argc, char** argv, std::ostream& out, std::ostream& err, std::istream& in);

}  // namespace voltrix::cli
