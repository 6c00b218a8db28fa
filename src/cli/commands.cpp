#include "cli/commands.h"

#include "cli/cli_session.h"

namespace voltrix::cli {

// The command table. Each command lives in its own file (commands_*.cpp).
const std::vector<CommandSpec>& AllCommands() {
    static const std::vector<CommandSpec> commands = {
        {"devices", "devices", 0, 0, CmdDevices},
        {"select", "select DEVICE", 1, 1, CmdSelect},
        {"detect", "detect", 0, 0, CmdDetect},
        {"read", "read DEVICE FILE", 2, 2, CmdRead},
        {"blank", "blank DEVICE", 1, 1, CmdBlank},
        {"verify", "verify DEVICE FILE", 2, 2, CmdVerify},
        {"program", "program DEVICE FILE [--blank-check] [--verify]", 2, 2, CmdProgram},
        {"erase", "erase DEVICE", 1, 1, CmdErase},
        {"id", "id DEVICE", 1, 1, CmdId},
        {"show", "show DEVICE [PAGE]", 1, 2, CmdShow},
        {"hexdump", "hexdump FILE [PAGE]", 1, 2, CmdHexdump},
    };
    return commands;
}

}  // namespace voltrix::cli
