#include "front/program_folders.h"

#include <filesystem>

#include "base/os/os_paths.h"

namespace voltrix {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelpFileName = "voltrix5.html";

std::string ConfigFolder() {
    const std::string base = os::UserFolderBase(os::UserFolder::Settings);
    if (base.empty())
        return {};
    return os::PathToUtf8(os::PathFromUtf8(base) / "voltrix");
}

}  // namespace

ProgramFolders FindProgramFolders(const std::string& executableDir) {
    if (const std::string dir = os::EnvironmentValue("VOLTRIX_PROGRAM_DIR"); !dir.empty())
        return {dir, dir, true};
    ProgramFolders folders{executableDir, executableDir};
    std::error_code ec;
    const fs::path shared = os::PathFromUtf8(executableDir).parent_path() / "share" / "voltrix";
    const bool installed = fs::is_regular_file(shared / kHelpFileName, ec);
    if (installed)
        folders.data = os::PathToUtf8(shared);
    // An installed program keeps nothing in its bin folder, even when run by
    // a user who could write there (root and /usr/bin, an administrator and
    // Program Files).
    if (installed || os::InSystemProgramFolder(executableDir) ||
        !os::CanWriteInFolder(executableDir)) {
        if (std::string config = ConfigFolder(); !config.empty())
            folders.portModel = std::move(config);
    }
    return folders;
}

std::string ExecutableDirectory(const char* argv0) {
    fs::path self = os::PathFromUtf8(os::ExecutablePath());
    if (self.empty()) {
        std::error_code ec;
        self = fs::absolute(os::PathFromUtf8(argv0 ? argv0 : ""), ec);
    }
    return os::PathToUtf8(self.parent_path());
}

void PreparePortModelFolder(const ProgramFolders& folders) {
    if (folders.portModel.empty())
        return;
    std::error_code ec;
    const fs::path folder = os::PathFromUtf8(folders.portModel);
    if (fs::exists(folder, ec))
        return;
    fs::create_directories(folder, ec);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

}  // namespace voltrix
