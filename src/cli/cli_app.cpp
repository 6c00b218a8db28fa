#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/os/os_console.h"
#include "app/program.h"
#include "app/stop_request.h"
#include "cli/cli_platform.h"
#include "cli/cli_session.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/file_option_checks.h"
#include "cli/log_echo.h"
#include "cli/progress_line.h"
#include "cli/stdio_file.h"
#include "front/board_choice.h"
#include "front/program_folders.h"
#include "front/stop_signals.h"

namespace voltrix::cli {

namespace {

// The position of the command's argument called name, or -1.
int ArgumentIndex(const CommandEntry& command, const std::string& name) {
    for (std::size_t i = 0; i < command.arguments.size(); ++i)
        if (name == command.arguments[i].name)
            return static_cast<int>(i);
    return -1;
}

// The operations a command's progress line names, in the order it runs
// them: the automatic steps of program around its own walk.
std::vector<std::string> ProgressOperations(const CommandEntry& command,
                                            const GlobalOptions& options) {
    if (!command.operation)
        return {};
    std::vector<std::string> operations;
    if (options.blankCheck)
        operations.emplace_back("Checking");
    operations.emplace_back(command.operation);
    if (command.name == std::string("program") && !options.noVerify)
        operations.emplace_back("Verifying");
    return operations;
}

}  // namespace

bool CliSession::ErrorAlertRaised() const {
    return program.form.Error_label.ForeColor == kWhite;
}

int Run(int argc, char** argv, std::ostream& out, std::ostream& err, std::istream& in) {
    CommandLine line;
    if (const int status = ParseCommandLine(argc, argv, line, out, err); status >= 0)
        return status;
    const CommandEntry& command = *line.command;
    const GlobalOptions& options = line.options;
    std::vector<std::string>& args = line.args;

    // `-` as FILE: standard input copied into a private file first, or a
    // private file copied to standard output after the command.
    std::unique_ptr<StdioFile> stdio;
    const int fileIndex = ArgumentIndex(command, "FILE");
    if (fileIndex >= 0 && static_cast<std::size_t>(fileIndex) < args.size() &&
        args[static_cast<std::size_t>(fileIndex)] == "-") {
        stdio = std::make_unique<StdioFile>();
        std::string error;
        const bool ready = command.file == FileUse::kOut ? stdio->PrepareOutput(error)
                                                         : stdio->ReadInput(in, error);
        if (!ready) {
            err << "voltrix-cli: " << error << "\n";
            return 1;
        }
        args[static_cast<std::size_t>(fileIndex)] = stdio->Path();
    }
    const std::string file = fileIndex >= 0 && static_cast<std::size_t>(fileIndex) < args.size()
                                 ? args[static_cast<std::size_t>(fileIndex)]
                                 : std::string();
    if (const int status = CheckFileOptions(command, options, file, err); status >= 0)
        return status;
    const bool fileToStdout = stdio && command.file == FileUse::kOut;
    // With the file on standard output, log lines go to standard error.
    std::ostream& logOut = fileToStdout ? err : out;

    BoardOptions boardOptions{options.board, options.socketFile, options.chip, options.faults,
                              options.traceFile};
    if (const int device = ArgumentIndex(command, "DEVICE");
        device >= 0 && static_cast<std::size_t>(device) < args.size())
        boardOptions.deviceChip = args[static_cast<std::size_t>(device)];
    boardOptions.needsPort = command.usesBoard;
    boardOptions.changesChip = ChangesChip(command);
    std::string error;
    BoardOpenFailure failure = BoardOpenFailure::Usage;
    auto board = OpenBoard(boardOptions, error, &failure);
    if (!board) {
        err << "voltrix-cli: " << error << "\n";
        return failure == BoardOpenFailure::Usage ? kExitUsage : kExitFailed;
    }
    const ProgramFolders folders = FindProgramFolders(ExecutableDirectory(argv[0]));
    CliPlatform platform(err, in, os::StandardInputIsTerminal() && !stdio, options.yes,
                         folders.data);
    // The virtual board keeps its own port/model file, unless the program
    // folder is named for the run.
    platform.UseBoard(*board);
    if (board->portModelFolder.empty() || folders.named) {
        platform.SetPortModelFolder(folders.portModel);
        if (command.usesBoard)
            PreparePortModelFolder(folders);
    }
    // The window model and the state record are large; keep them off the stack.
    auto programPtr = std::make_unique<Program>(platform, *board->port);
    Program& program = *programPtr;
    program.Start();
    program.s.CodeFileOffset = options.offset;
    // Start-up's log is emptied before the echo starts; a port/model file it
    // could not use is worth its line.
    if (const std::string& notice = program.portFile.StaleNotice();
        command.usesBoard && !notice.empty())
        err << "voltrix-cli: " << notice << "\n";

    ProgressLine progress(err, platform, program.form.ProgressBar1, program.s);
    const bool drawProgress = options.progress || os::StandardErrorIsTerminal();
    if (drawProgress) {
        progress.Expect(ProgressOperations(command, options));
        platform.SetRefresh([&progress] { progress.Refresh(); });
        platform.SetBeforeOutput([&progress] { progress.Clear(); });
    }
    LogEcho echo(program.form.SystemLog, logOut, options.quiet,
                 [&platform] { platform.BeforeOutput(); });
    echo.Attach();
    if (const std::string problem = board->port->AccessProblem();
        command.usesBoard && !problem.empty())
        err << "voltrix-cli: " << problem << "\n";

    CliSession session{platform, program, out, err, options};
    session.progress = drawProgress ? &progress : nullptr;
    // A stop that came during start-up ends the run before the command.
    int status = StopRequested() ? 0 : command.run(session, args);
    if (StopRequested())
        status = StopExitStatus();
    if (drawProgress) {
        progress.End(status == 0);
        platform.SetRefresh({});
        platform.SetBeforeOutput({});
    }
    if (StopRequested()) {
        // The stop handlers leave the socket idle before the run's own
        // reset; on the virtual board that is checked.
        if (board->virtualSocketIdle && !board->virtualSocketIdle())
            err << "voltrix-cli: virtual board: the socket was not idle after the stop\n";
        err << "voltrix-cli: stopped by " << StopSignalName() << "; the board is idle\n";
    }
    echo.End(status != 0, err);
    program.Stop();
    if (board->virtualWarnings)
        if (const std::string warning = board->virtualWarnings(); !warning.empty())
            err << "voltrix-cli: virtual board: " << warning << "\n";
    // A ruined chip fails the run whatever the operation made of it.
    if (board->virtualDamage)
        if (const std::string damage = board->virtualDamage(); !damage.empty()) {
            err << "voltrix-cli: virtual board: " << damage << "\n";
            if (status == kExitSucceeded)
                status = kExitFailed;
        }
    // A second signal: out at once, now that the board is idle, without
    // waiting for the socket file or the trace to be written.
    if (StopRequestCount() >= 2) {
        err << std::flush;
        out << std::flush;
        std::_Exit(status);
    }
    // The socket file holds the chip: a run whose result was not saved
    // has not succeeded, nor one whose trace is incomplete.
    if (const std::string problems = board->Close(); !problems.empty()) {
        err << "voltrix-cli: " << problems << "\n";
        if (status == kExitSucceeded)
            status = kExitFailed;
    }
    if (status == 0 && fileToStdout && !stdio->WriteOutput(out, error)) {
        err << "voltrix-cli: " << error << "\n";
        status = 1;
    }
    return status;
}

}  // namespace voltrix::cli
