#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "base/os/os_console.h"
#include "cli/cli_session.h"
#include "front/stop_signals.h"

int main(int argc, char** argv) {
    // Log times and dates in the user's own format; numbers stay in the C
    // locale, as the files the program writes expect.
    std::setlocale(LC_TIME, "");
    voltrix::InstallStopSignals();
    voltrix::os::UseBinaryStandardStreams();
    std::vector<std::string> words = voltrix::os::Utf8Arguments(argc, argv);
    std::vector<char*> utf8Argv;
    for (auto& word : words)
        utf8Argv.push_back(word.data());
    utf8Argv.push_back(nullptr);
    int status = voltrix::cli::Run(static_cast<int>(words.size()), utf8Argv.data(), std::cout,
                                   std::cerr, std::cin);
    // Run flushed standard output and said so when that failed; its close
    // can still fail (a file system that reports late).
    if (std::cout.good() && std::fclose(stdout) != 0) {
        std::cerr << "voltrix-cli: the standard output could not be written: "
                  << std::strerror(errno) << "\n";
        if (status == 0)
            status = 1;
    }
    return status;
}
