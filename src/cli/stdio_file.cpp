#include "cli/stdio_file.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "base/os/os_paths.h"

namespace voltrix::cli {

namespace fs = std::filesystem;

StdioFile::~StdioFile() {
    if (folder_.empty())
        return;
    std::error_code ec;
    fs::remove_all(os::PathFromUtf8(folder_), ec);
}

bool StdioFile::MakeFolder(std::string& error) {
    folder_ = os::MakeTemporaryFolder("voltrix-cli-");
    if (folder_.empty()) {
        error = "no temporary folder for the standard input or output";
        return false;
    }
    return true;
}

bool StdioFile::ReadInput(std::istream& in, std::string& error) {
    if (!MakeFolder(error))
        return false;
    path_ = os::PathToUtf8(os::PathFromUtf8(folder_) / "standard-input.bin");
    std::ofstream file(os::PathFromUtf8(path_), std::ios::binary);
    char buffer[65536];
    std::size_t total = 0;
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        total += static_cast<std::size_t>(in.gcount());
        if (total > kMaxInputBytes) {
            error = "standard input is longer than " + std::to_string(kMaxInputBytes >> 20) + " MB";
            return false;
        }
        file.write(buffer, in.gcount());
    }
    if (!file.flush()) {
        error = "the standard input could not be kept in a temporary file";
        return false;
    }
    return true;
}

bool StdioFile::PrepareOutput(std::string& error) {
    if (!MakeFolder(error))
        return false;
    path_ = os::PathToUtf8(os::PathFromUtf8(folder_) / "standard-output.bin");
    return true;
}

bool StdioFile::WriteOutput(std::ostream& out, std::string& error) const {
    std::ifstream file(os::PathFromUtf8(path_), std::ios::binary);
    if (!file) {
        error = "nothing was saved for the standard output";
        return false;
    }
    if (file.peek() != std::ifstream::traits_type::eof())
        out << file.rdbuf();
    out.flush();
    if (!out) {
        error = "the standard output could not be written";
        return false;
    }
    return true;
}

}  // namespace voltrix::cli
