#include "cli/commands.h"

#include "cli/cli_session.h"

namespace voltrix::cli {

namespace {

constexpr ArgumentEntry kDevice{"DEVICE", "device name or part number (see: devices)", true};
constexpr FlagEntry kNoIdCheck{"--no-id-check",
                               "go on when the chip's identifier is not the device's",
                               &GlobalOptions::noIdCheck};
constexpr ArgumentEntry kPage{
    "PAGE|ADDRESS", "page number, 256 bytes each (default 0), or an address: 0x3F0 or 3F0h", false};

// --erase: the whole chip; --erase=sectors: the sectors the file covers.
std::string ParseErase(const std::string& value, GlobalOptions& options) {
    if (value == "chip")
        options.erase = EraseFirst::Chip;
    else if (value == "sectors")
        options.erase = EraseFirst::Sectors;
    else
        return "\"" + value +
               "\" is not an erase: give --erase alone (the whole chip) or "
               "--erase=sectors";
    return {};
}

}  // namespace

// The command table. Each command lives in its own file (commands_*.cpp).
const std::vector<CommandEntry>& AllCommands() {
    static const std::vector<CommandEntry> commands = {
        {.name = "devices",
         .description = "List the devices of the catalog (those whose name holds FILTER)",
         .arguments = {{"FILTER", "part of a device name, any case", false}},
         .usesBoard = false,
         .run = CmdDevices},
        {.name = "select",
         .description = "Select a device and show its size and voltage",
         .arguments = {kDevice},
         .usesBoard = false,
         .run = CmdSelect},
        {.name = "info",
         .description = "Show what is known of a device: size, VPP, times, socket, identifier",
         .arguments = {kDevice},
         .usesBoard = false,
         .run = CmdInfo},
        {.name = "detect", .description = "Search the three ports for a board", .run = CmdDetect},
        {.name = "read",
         .description = "Read the device and save its contents as FILE",
         .arguments = {kDevice, {"FILE", "file to write (- for standard output)", true}},
         .file = FileUse::kOut,
         .operation = "Reading",
         .takesRange = true,
         .run = CmdRead},
        {.name = "blank",
         .description = "Check that the device is blank",
         .arguments = {kDevice},
         .operation = "Checking",
         .takesRange = true,
         .run = CmdBlank},
        {.name = "verify",
         .description = "Compare the device with FILE",
         .arguments = {kDevice, {"FILE", "code file (- for standard input)", true}},
         .file = FileUse::kIn,
         .operation = "Verifying",
         .takesRange = true,
         .run = CmdVerify},
        {.name = "program",
         .description = "Program the device from FILE",
         .arguments = {kDevice, {"FILE", "code file (- for standard input)", true}},
         .file = FileUse::kIn,
         .operation = "Writing",
         .flags = {{"--blank-check", "check that the device is blank first",
                    &GlobalOptions::blankCheck},
                   {"--verify", "verify the device against FILE afterwards (the default)",
                    &GlobalOptions::verify},
                   {"--no-verify", "do not verify the device afterwards", &GlobalOptions::noVerify},
                   kNoIdCheck},
         .valueFlags = {{"--erase",
                         "erase the device first: the whole chip, or with =sectors only the "
                         "sectors FILE covers",
                         "chip", ParseErase}},
         .takesRange = true,
         .run = CmdProgram},
        {.name = "erase",
         .description = "Erase the device (flash: the chip, or one sector)",
         .arguments = {kDevice},
         .operation = "Erasing",
         .flags = {kNoIdCheck},
         .numbers = {{"--sector", "erase only sector N (0 is the first)", &GlobalOptions::sector}},
         .run = CmdErase},
        {.name = "id",
         .description = "Show the identifier of a flash device (none: try every flash device)",
         .arguments = {{"DEVICE", "device name or part number (see: devices)", false}},
         .run = CmdId},
        {.name = "show",
         .description = "Read bytes of the device and show them as hex and text",
         .arguments = {kDevice, kPage},
         .operation = "Reading",
         .run = CmdShow},
        {.name = "hexdump",
         .description = "Show bytes of FILE as hex and text",
         .arguments = {{"FILE", "file to show (- for standard input)", true}, kPage},
         .usesBoard = false,
         .file = FileUse::kIn,
         .run = CmdHexdump},
        {.name = "sum",
         .description = "Print the sum and CRC-32 of the image FILE gives the device",
         .arguments = {kDevice, {"FILE", "code file (- for standard input)", true}},
         .usesBoard = false,
         .file = FileUse::kIn,
         .run = CmdSum},
    };
    return commands;
}

}  // namespace voltrix::cli
