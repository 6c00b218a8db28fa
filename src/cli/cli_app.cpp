#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/program.h"
#include "cli/cli_platform.h"
#include "cli/cli_session.h"
#include "front/board_choice.h"

namespace voltrix::cli {

namespace {

void PrintUsage(std::ostream& err) {
    err << "usage: voltrix-cli [--board virtual[:MODEL][@PORT]|ppdev[:DEVICE]|direct|none]\n"
           "                   [--socket FILE] [--chip NAME] [--fault FAULT] [--trace FILE]\n"
           "                   [--speed N] [--voltage V] [--lane both|hi|low] [--yes]\n"
           "                   COMMAND ...\n"
           "commands:\n";
    for (const auto& c : AllCommands())
        err << "  " << c.usage << "\n";
}

// The program's folder (port/model file, sounds, help): the executable's
// own, unless VOLTRIX_PROGRAM_DIR names another one (tests run side by side
// and must not share one port/model file).
std::string ExecutableDirectory(const char* argv0) {
    if (const char* dir = std::getenv("VOLTRIX_PROGRAM_DIR"); dir && *dir)
        return dir;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

// Prints the log's new lines as they are logged: the log only grows, except
// when start-up empties it.
class LogEcho {
  public:
    LogEcho(TextBox& log, std::ostream& out) : log_(log), out_(out) {}
    void Attach() {
        printed_ = log_.Text().size();
        auto previous = log_.Change;
        log_.Change = [this, previous] {
            if (previous)
                previous();
            Print();
        };
    }

  private:
    void Print() {
        const std::string& text = log_.Text();
        if (text.size() < printed_)
            printed_ = 0;
        std::string fresh = text.substr(printed_);
        printed_ = text.size();
        // Each entry is CR LF + line; print one line per entry.
        std::size_t pos = 0;
        while (pos < fresh.size()) {
            if (fresh.compare(pos, 2, "\r\n") == 0) {
                if (pos != 0)
                    out_ << "\n";
                pos += 2;
                continue;
            }
            out_ << fresh[pos++];
        }
        out_ << "\n" << std::flush;
    }

    TextBox& log_;
    std::ostream& out_;
    std::size_t printed_ = 0;
};

}  // namespace

bool CliSession::ErrorAlertRaised() const {
    return program.form.Error_label.ForeColor == kWhite;
}

int Run(int argc, char** argv, std::ostream& out, std::ostream& err, std::istream& in) {
    GlobalOptions options;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--board")
            ok = value(options.board);
        else if (a == "--socket")
            ok = value(options.socketFile);
        else if (a == "--chip")
            ok = value(options.chip);
        else if (a == "--trace")
            ok = value(options.traceFile);
        else if (a == "--speed")
            ok = value(options.speed);
        else if (a == "--voltage")
            ok = value(options.voltage);
        else if (a == "--lane")
            ok = value(options.lane);
        else if (a == "--fault") {
            std::string f;
            ok = value(f);
            options.faults.push_back(f);
        } else if (a == "--yes" || a == "-y")
            options.yes = true;
        else if (a == "--blank-check")
            options.blankCheck = true;
        else if (a == "--verify")
            options.verify = true;
        else if (a == "--help" || a == "-h") {
            PrintUsage(out);
            return 0;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            err << "voltrix-cli: unknown option " << a << "\n";
            PrintUsage(err);
            return 2;
        } else
            words.push_back(a);
        if (!ok) {
            err << "voltrix-cli: option " << a << " needs a value\n";
            return 2;
        }
    }
    if (words.empty()) {
        PrintUsage(err);
        return 2;
    }
    const CommandSpec* command = nullptr;
    for (const auto& c : AllCommands())
        if (words[0] == c.name)
            command = &c;
    if (!command) {
        err << "voltrix-cli: unknown command " << words[0] << "\n";
        PrintUsage(err);
        return 2;
    }
    std::vector<std::string> args(words.begin() + 1, words.end());
    if (static_cast<int>(args.size()) < command->minArgs ||
        static_cast<int>(args.size()) > command->maxArgs) {
        err << "usage: voltrix-cli " << command->usage << "\n";
        return 2;
    }

    BoardOptions boardOptions{options.board, options.socketFile, options.chip, options.faults,
                              options.traceFile};
    std::string error;
    auto board = OpenBoard(boardOptions, error);
    if (!board) {
        err << "voltrix-cli: " << error << "\n";
        return 2;
    }
    CliPlatform platform(err, in, isatty(STDIN_FILENO) != 0, options.yes,
                         ExecutableDirectory(argv[0]));
    platform.UseBoard(*board);
    if (std::getenv("VOLTRIX_PROGRAM_DIR"))
        platform.SetPortModelFolder({});  // the named folder holds the port/model file too
    // The window model and the state record are large; keep them off the stack.
    auto programPtr = std::make_unique<Program>(platform, *board->port);
    Program& program = *programPtr;
    program.Start();
    LogEcho echo(program.form.SystemLog, out);
    echo.Attach();
    if (const std::string problem = board->port->AccessProblem(); !problem.empty())
        err << "voltrix-cli: " << problem << "\n";

    CliSession session{platform, program, out, err, options};
    const int status = command->run(session, args);
    program.Stop();
    return status;
}

}  // namespace voltrix::cli
