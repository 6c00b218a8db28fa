#include <iostream>

#include "cli/cli_session.h"

int main(int argc, char** argv) {
    return voltrix::cli::Run(argc, argv, std::cout, std::cerr, std::cin);
}
