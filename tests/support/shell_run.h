#pragma once

#include <string>

namespace voltrix::test {

// What a shell command printed on stdout and how it exited (-1 when it
// could not run or did not exit normally).
struct ShellRun {
    int status = -1;
    std::string out;
};

ShellRun RunShell(const std::string& command);

}  // namespace voltrix::test
