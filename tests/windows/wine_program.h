#pragma once

// Runs a Windows program of the cross build under Wine from a Linux test,
// through the build's Wine runner (scripts/wine-run.sh).
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/shell_run.h"

namespace voltrix::test {

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

inline std::string ReadWholeText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ExeRun {
    int status = -1;
    std::string out;
    std::string err;
};

// exe (a Windows path or a Linux one Wine maps) with args, under wineRun;
// env holds NAME=value words for it. stderr goes through errFile. The
// program's own folder is its program folder, not the one the test run
// names for its Linux programs.
inline ExeRun RunUnderWine(const std::string& wineRun, const std::string& exe,
                           const std::vector<std::string>& env,
                           const std::vector<std::string>& args, const std::string& errFile) {
    std::string command = "env -u VOLTRIX_PROGRAM_DIR ";
    for (const auto& e : env)
        command += e.substr(0, e.find('=') + 1) + ShellQuote(e.substr(e.find('=') + 1)) + " ";
    command += ShellQuote(wineRun) + " " + ShellQuote(exe);
    for (const auto& a : args)
        command += " " + ShellQuote(a);
    command += " </dev/null 2>" + ShellQuote(errFile);
    const ShellRun run = RunShell(command);
    return {run.status, run.out, ReadWholeText(errFile)};
}

}  // namespace voltrix::test
