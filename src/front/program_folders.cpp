#include "front/program_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace voltrix {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelpFileName = "voltrix5.html";

std::string ConfigFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return (fs::path(config) / "voltrix").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".config" / "voltrix").string();
    return {};
}

}  // namespace

ProgramFolders FindProgramFolders(const std::string& executableDir) {
    if (const char* dir = std::getenv("VOLTRIX_PROGRAM_DIR"); dir && *dir)
        return {dir, dir, true};
    ProgramFolders folders{executableDir, executableDir};
    std::error_code ec;
    const fs::path shared = fs::path(executableDir).parent_path() / "share" / "voltrix";
    const bool installed = fs::is_regular_file(shared / kHelpFileName, ec);
    if (installed)
        folders.data = shared.string();
    // An installed program keeps nothing in its bin folder, even when run by
    // a user who could write there (root and /usr/bin).
    if (installed || ::access(executableDir.c_str(), W_OK) != 0) {
        if (std::string config = ConfigFolder(); !config.empty())
            folders.portModel = std::move(config);
    }
    return folders;
}

std::string ExecutableDirectory(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = fs::absolute(argv0 ? argv0 : "", ec);
    return self.parent_path().string();
}

void PreparePortModelFolder(const ProgramFolders& folders) {
    if (folders.portModel.empty())
        return;
    std::error_code ec;
    if (fs::exists(folders.portModel, ec))
        return;
    fs::create_directories(folders.portModel, ec);
    fs::permissions(folders.portModel, fs::perms::owner_all, fs::perm_options::replace, ec);
}

}  // namespace voltrix
