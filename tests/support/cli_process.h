#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace voltrix::test {

// voltrix-cli (the build's, named by VOLTRIX_CLI) run as its own process.
// Its HOME, XDG folders and program folder are the ones given (a test's own
// folder), never the user's; stdin is /dev/null unless a file is given.
struct CliEnvironment {
    explicit CliEnvironment(std::string homeFolder = {}, std::string programFolder = {})
        : home(std::move(homeFolder)), programDir(std::move(programFolder)) {}

    std::string home;        // HOME; XDG_CONFIG_HOME and XDG_CACHE_HOME go under it
    std::string programDir;  // VOLTRIX_PROGRAM_DIR; "" = the executable's folder
    bool keepXdg = true;     // false: XDG_CONFIG_HOME and XDG_CACHE_HOME unset
    std::string stdinFile = "/dev/null";
    std::vector<std::string> extra;  // more NAME=VALUE entries
    // true: the test process's own environment as it is (its own folders,
    // see own_folders.h), plus extra.
    bool inherit = false;
    std::string executable;       // "" = CliPath()
    bool stderrToStdout = false;  // CliProcess: read both as one stream
};

// The path of the voltrix-cli under test, or "" when VOLTRIX_CLI is unset.
std::string CliPath();

struct CliResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;  // stdout
    std::string err;  // stderr
};

// Runs the tool to its end.
CliResult RunCli(const std::vector<std::string>& args, const CliEnvironment& env);
// The words of a command line: split at blanks, except inside double quotes
// (which are dropped).
std::vector<std::string> CommandWords(const std::string& line);
// RunCli with the words of a command line in the test process's own
// environment.
CliResult RunCli(const std::string& words);

// A running voltrix-cli whose stdout is read as it prints.
class CliProcess {
  public:
    CliProcess(const std::vector<std::string>& args, const CliEnvironment& env);
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    // Reads stdout until text has been printed; false when the tool
    // closed its stdout first.
    bool WaitFor(const std::string& text);
    void Signal(int signalNumber) const;
    // Reads the rest of stdout and waits for the exit.
    CliResult Finish();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string errFile_;
    std::string printed_;
};

}  // namespace voltrix::test
