#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_api.h"
#include "base/file_checks.h"
#include "base/os/os_console.h"
#include "base/os/os_paths.h"
#include "base/read_file.h"
#include "base/stop_request.h"
#include "cli/cli_platform.h"
#include "cli/cli_report.h"
#include "cli/cli_session.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/fault_names.h"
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

// The failed run's last log lines shown with -q, enough to explain it.
constexpr std::size_t kQuietLogLines = 5;

// A log line that tells the window's operator what to click.
bool WindowHint(const std::string& line) {
    return line.find("Click on [ERROR]") != std::string::npos;
}

bool WordGiven(int argc, char** argv, const char* word) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == word)
            return true;
    return false;
}

// The system's reason a file did not open, as ": Permission denied"; empty
// when the system gave none.
std::string SystemReason(int error) {
    return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

// A file the command will write must be writable before the chip is read:
// an existing file stays as it was, a new one is made and removed again. A
// link is judged by the file it leads to, which the save replaces; a FIFO
// or a device is no file to save into.
bool OutputWritable(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    const std::string target = ResolveLinks(path);
    const fs::path file = os::PathFromUtf8(target);
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        why = path + " is a folder";
        return false;
    }
    if (const std::string special = SpecialFileReason(target); !special.empty()) {
        why = path + " is refused: " + special;
        return false;
    }
    const bool existed = fs::exists(file, ec);
    {
        errno = 0;
        std::ofstream probe(file, std::ios::binary | std::ios::app);
        if (!probe) {
            why = path + " cannot be written" + SystemReason(errno);
            return false;
        }
    }
    if (!existed)
        fs::remove(file, ec);
    return true;
}

}  // namespace

namespace {

int RunCommand(int argc, char** argv, std::ostream& out, std::ostream& err, std::istream& in) {
    CommandLine line;
    {
        std::ostringstream usage;
        if (const int status = ParseCommandLine(argc, argv, line, out, usage); status >= 0) {
            err << usage.str();
            // A script that asked for JSON gets its object for a usage error too.
            if (status != 0 && WordGiven(argc, argv, "--json")) {
                std::string why = usage.str();
                while (!why.empty() && why.back() == '\n')
                    why.pop_back();
                if (why.rfind("voltrix-cli: ", 0) == 0)
                    why.erase(0, 13);
                JsonObject object;
                object.AddNull("operation");
                object.Add("outcome", OutcomeWord(status, {}));
                object.Add("exit_status", status);
                object.AddRaw("errors", JsonStringArray({why}));
                out << object.Text() << "\n";
            }
            return status;
        }
    }
    const CommandEntry& command = *line.command;
    const GlobalOptions& options = line.options;
    std::vector<std::string>& args = line.args;
    const Verbosity verbosity = options.verbose ? Verbosity::kVerbose
                                : options.quiet ? Verbosity::kQuiet
                                                : Verbosity::kNormal;
    CliReport report(out, err, verbosity, options.json);
    report.Json().Add("operation", command.name);
    const auto finish = [&report](int status, const std::string& outcome = {}) {
        report.Finish(OutcomeWord(status, outcome), status);
        return status;
    };

    // `-` as FILE: standard input copied into a private file first, or a
    // private file copied to standard output after the command.
    std::unique_ptr<StdioFile> stdio;
    std::string fileName;
    const int fileIndex = ArgumentIndex(command, "FILE");
    if (fileIndex >= 0 && static_cast<std::size_t>(fileIndex) < args.size()) {
        std::string& file = args[static_cast<std::size_t>(fileIndex)];
        fileName = file;
        report.Json().Add("file", file);
        if (file == "-") {
            stdio = std::make_unique<StdioFile>();
            std::string error;
            const bool ready = command.file == FileUse::kOut ? stdio->PrepareOutput(error)
                                                             : stdio->ReadInput(in, error);
            if (!ready) {
                report.Error(error);
                return finish(kExitFailed);
            }
            file = stdio->Path();
        } else if (std::string why; command.file == FileUse::kOut && !OutputWritable(file, why)) {
            report.Error(why + ": nothing was read");
            return finish(kExitFailed);
        }
    }
    const std::string file = fileIndex >= 0 && static_cast<std::size_t>(fileIndex) < args.size()
                                 ? args[static_cast<std::size_t>(fileIndex)]
                                 : std::string();
    {
        // The checks say why on a stream of their own; the report carries
        // the reason, so that --json lists it among the errors.
        std::ostringstream why;
        if (const int status = CheckFileOptions(command, options, file, why); status >= 0) {
            std::istringstream lines(why.str());
            for (std::string text; std::getline(lines, text);)
                report.Error(text.rfind("voltrix-cli: ", 0) == 0 ? text.substr(13) : text);
            return finish(status);
        }
    }
    const bool fileToStdout = stdio && command.file == FileUse::kOut;
    // With the file on standard output, every line goes to standard error.
    if (fileToStdout)
        report.LinesToStandardError();
    std::ostream& logOut = fileToStdout ? err : out;
    std::ofstream logFile;
    if (!options.logFile.empty()) {
        errno = 0;
        logFile.open(os::PathFromUtf8(options.logFile), std::ios::binary | std::ios::app);
        if (!logFile) {
            report.Error("the log file " + options.logFile + " cannot be written" +
                         SystemReason(errno));
            return finish(kExitFailed);
        }
    }

    BoardOptions boardOptions{options.board, options.socketFile, options.chip, options.faults,
                              options.traceFile};
    std::string chipName = options.chip;
    if (const int device = ArgumentIndex(command, "DEVICE");
        device >= 0 && static_cast<std::size_t>(device) < args.size()) {
        boardOptions.deviceChip = args[static_cast<std::size_t>(device)];
        if (chipName.empty())
            chipName = boardOptions.deviceChip;
    }
    boardOptions.needsPort = command.usesBoard;
    boardOptions.changesChip = ChangesChip(command);
    std::string error;
    BoardOpenFailure failure = BoardOpenFailure::Usage;
    auto board = OpenBoard(boardOptions, error, &failure);
    if (!board) {
        report.Error(error + FaultAdvice(error, chipName));
        return finish(failure == BoardOpenFailure::Usage ? kExitUsage : kExitFailed);
    }
    const ProgramFolders folders = FindProgramFolders(ExecutableDirectory(argv[0]));
    CliPlatform platform(err, in, os::StandardInputIsTerminal() && !stdio, options.yes,
                         folders.data);
    platform.ShowBoxes(options.verbose);
    // The virtual board keeps its own port/model file, unless the program
    // folder is named for the run.
    platform.UseBoard(*board);
    if (board->portModelFolder.empty() || folders.named) {
        platform.SetPortModelFolder(folders.portModel);
        if (command.usesBoard)
            PreparePortModelFolder(folders);
    }
    CommandApi api(platform, *board->port);
    LogEcho echo(api, [&platform] { platform.BeforeOutput(); });
    // With --json standard output carries the object alone.
    echo.EchoTo(!options.verbose ? nullptr : options.json ? &err : &logOut);
    echo.WriteTo(logFile.is_open() ? &logFile : nullptr);
    if (stdio) {
        const std::string alias =
            command.file == FileUse::kOut ? "(standard output)" : "(standard input)";
        echo.AliasPath(stdio->Path(), alias);
        platform.AliasPath(stdio->Path(), alias);
    }
    api.Start();
    echo.Attach();
    api.SetCodeFileOffset(options.offset);
    // Start-up's log is emptied before the echo starts; a port/model file it
    // could not use is worth its line.
    if (const std::string notice = api.StaleBoardNotice(); command.usesBoard && !notice.empty())
        report.Warning(notice);

    ProgressLine progress(err, platform, [&api] { return api.Progress(); });
    progress.SetVirtualTime(board->virtualClock != nullptr);
    const bool drawProgress = !options.json && (options.progress || os::StandardErrorIsTerminal());
    if (drawProgress) {
        progress.Expect(ProgressOperations(command, options));
        platform.SetRefresh([&progress] { progress.Refresh(); });
        platform.SetBeforeOutput([&progress] { progress.Clear(); });
    }
    report.SetBeforeOutput([&platform] { platform.BeforeOutput(); });

    CliSession session{platform, api, out, err, options, report};
    session.progress = drawProgress ? &progress : nullptr;
    session.fileName = fileName != "-"                 ? fileName
                       : command.file == FileUse::kOut ? "standard output"
                                                       : "standard input";
    session.virtualTime = board->virtualClock != nullptr;
    session.startNs = platform.MonotonicNs();
    report.Json().Add("board", board->description);
    // A stop that came during start-up ends the run before the command.
    int status = StopRequested() ? 0 : command.run(session, args);
    if (StopRequested())
        status = StopExitStatus();
    if (drawProgress) {
        progress.End(status == 0);
        platform.SetRefresh({});
        platform.SetBeforeOutput({});
    }
    JsonObject elapsed;
    elapsed.Add("seconds", session.ElapsedSeconds());
    elapsed.Add("clock", session.virtualTime ? "virtual" : "real");
    report.Json().Add("elapsed", elapsed);
    if (StopRequested()) {
        // The stop handlers leave the socket idle before the run's own
        // reset; on the virtual board that is checked.
        if (board->virtualSocketIdle && !board->virtualSocketIdle())
            report.Error("virtual board: the socket was not idle after the stop");
        report.Error(std::string("stopped by ") + StopSignalName() + "; the board is idle");
    }
    // The window's hints (what to click) mean nothing here.
    if (status != 0 && report.Quiet() && !report.JsonMode())
        for (const std::string& logged : echo.LastLines(kQuietLogLines))
            if (!WindowHint(logged))
                err << "  " << logged << "\n";
    api.Stop();
    if (board->virtualWarnings)
        if (const std::string warning = board->virtualWarnings(); !warning.empty())
            report.Warning("virtual board: " + warning);
    // A ruined chip fails the run whatever the operation made of it.
    if (board->virtualDamage)
        if (const std::string damage = board->virtualDamage(); !damage.empty()) {
            report.Error("virtual board: " + damage);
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
        report.Error(problems);
        if (status == kExitSucceeded)
            status = kExitFailed;
    }
    if (status == 0 && fileToStdout && !stdio->WriteOutput(out, error)) {
        report.Error(error);
        status = 1;
    }
    // The log the user asked for is part of the result: lines that never
    // reached it fail the run.
    if (logFile.is_open()) {
        errno = 0;
        logFile.close();
        std::string problem = echo.FileProblem();
        if (problem.empty() && logFile.fail())
            problem = errno != 0 ? std::strerror(errno) : "write error";
        if (!problem.empty()) {
            report.Error("the log file " + options.logFile + " could not be written: " + problem);
            if (status == kExitSucceeded)
                status = kExitFailed;
        }
    }
    return finish(status, OutcomeName(api.LastOutcome()));
}

}  // namespace

int Run(int argc, char** argv, std::ostream& out, std::ostream& err, std::istream& in) {
    int status = RunCommand(argc, argv, out, err, in);
    // A result that never reached standard output (a full disk, a closed
    // pipe, /dev/full) is a result lost, never a success. A run that failed
    // already has said why (the copy of read's file to standard output says
    // this very loss).
    errno = 0;
    if (!out.flush() && status == kExitSucceeded) {
        err << "voltrix-cli: the standard output could not be written"
            << (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) << "\n"
            << std::flush;
        status = kExitFailed;
    }
    return status;
}

}  // namespace voltrix::cli
