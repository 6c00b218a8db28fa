#include <windows.h>

#include <filesystem>
#include <system_error>

#include "base/os/os_paths.h"
#include "base/os/os_wide_windows.h"
#include "base/os/state_folder.h"

namespace voltrix::os {

// Settings and state both live in %APPDATA%\voltrix. The folders under a
// user's profile carry that user's own access rights, which new folders
// inherit, so there are no mode bits to check as on POSIX; what is checked
// is that a real folder stands there, not a link (a junction or a symlink
// could lead the files elsewhere).
std::string UserStateFolder(StateKind /*kind*/) {
    const std::string base = UserFolderBase(UserFolder::State);
    if (base.empty())
        return {};
    return PathToUtf8(PathFromUtf8(base) / L"voltrix");
}

bool PrepareStateFolder(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path path = PathFromUtf8(folder);
    std::error_code ec;
    fs::create_directories(path, ec);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = "cannot create " + folder + ": " + WindowsErrorText(::GetLastError());
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        error = folder + " is not a folder of its own (a link or a file stands there)";
        return false;
    }
    return true;
}

std::string MakePrivateFolder(std::string& error) {
    // %TEMP% is under the user's profile: a folder made there is the user's.
    std::string folder = MakeTemporaryFolder("voltrix-");
    if (folder.empty())
        error = "cannot make a private folder: " + WindowsErrorText(::GetLastError());
    return folder;
}

}  // namespace voltrix::os
