#include "front/recent_files_menu.h"

#include <filesystem>
#include <system_error>

#include "base/os/os_paths.h"

namespace voltrix {

namespace {

// The absolute path, without "." and ".." steps; the name as it is when
// the system cannot say.
std::string FullPath(const std::string& name) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(os::PathFromUtf8(name), error);
    return error ? name : os::PathToUtf8(full.lexically_normal());
}

}  // namespace

void RecentFilesMenu::Start(const std::string& codeFileName) {
    files_.Load();
    lastCodeFile_ = codeFileName;
}

bool RecentFilesMenu::NoteCodeFile(const std::string& codeFileName) {
    if (codeFileName == lastCodeFile_)
        return false;
    lastCodeFile_ = codeFileName;
    if (codeFileName.empty())
        return false;
    files_.Add(FullPath(codeFileName));
    return true;
}

bool RecentFilesMenu::OpenFailed(const std::string& path) {
    const std::size_t listed = files_.Paths().size();
    if (os::PathMissing(path))
        files_.Remove(path);
    return files_.Paths().size() != listed;
}

void RecentFilesMenu::Clear() {
    const std::vector<std::string> paths = files_.Paths();
    for (const std::string& path : paths)
        files_.Remove(path);
}

std::string RecentFilesMenu::Caption(std::size_t index, const std::string& path) {
    std::string caption = "&" + std::to_string(index + 1) + " ";
    for (const char c : path) {
        if (c == '&')
            caption += '&';
        caption += c;
    }
    return caption;
}

}  // namespace voltrix
