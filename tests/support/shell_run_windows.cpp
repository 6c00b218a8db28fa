#include <cstdio>

#include "support/shell_run.h"

namespace voltrix::test {

ShellRun RunShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = ::_popen(command.c_str(), "rb");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    run.status = ::_pclose(pipe);
    return run;
}

}  // namespace voltrix::test
