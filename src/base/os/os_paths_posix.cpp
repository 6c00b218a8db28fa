#include "base/os/os_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace voltrix::os {

std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(text);
}

std::string PathToUtf8(const std::filesystem::path& path) {
    return path.string();
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::string ExecutablePath() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::string MakeTemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

bool CanWriteInFolder(const std::string& folder) {
    return ::access(folder.c_str(), W_OK) == 0;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string UserFolderBase(UserFolder kind) {
    const bool settings = kind == UserFolder::Settings;
    if (std::string xdg = EnvironmentValue(settings ? "XDG_CONFIG_HOME" : "XDG_CACHE_HOME");
        !xdg.empty())
        return xdg;
    if (std::string home = EnvironmentValue("HOME"); !home.empty())
        return (std::filesystem::path(home) / (settings ? ".config" : ".cache")).string();
    return {};
}

bool PathsIgnoreCase() {
    return false;
}

bool PathMissing(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

bool InSystemProgramFolder(const std::string& /*folder*/) {
    // POSIX installs are told apart by their layout (share/voltrix beside bin).
    return false;
}

}  // namespace voltrix::os
