#include <clocale>
#include <iostream>

#include "cli/cli_session.h"
#include "front/stop_signals.h"

int main(int argc, char** argv) {
    // Log times and dates in the user's own format; numbers stay in the C
    // locale, as the files the program writes expect.
    std::setlocale(LC_TIME, "");
    voltrix::InstallStopSignals();
    return voltrix::cli::Run(argc, argv, std::cout, std::cerr, std::cin);
}
