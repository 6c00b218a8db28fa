#include "support/own_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace voltrix::test {

namespace {

std::string& Root() {
    static std::string root;
    return root;
}

void RemoveRoot() {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(Root(), ec);
}

}  // namespace

std::string UseOwnFolders() {
    if (!Root().empty())
        return Root();
    std::string tmpl = (std::filesystem::temp_directory_path() / "voltrix-run-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr)
        std::abort();
    Root() = tmpl;
    const std::filesystem::path root(tmpl);
    for (const char* sub : {"home", "config", "cache", "runtime", "program", "work"})
        std::filesystem::create_directories(root / sub);
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    ::setenv("HOME", (root / "home").string().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").string().c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").string().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").string().c_str(), 1);
    ::setenv("VOLTRIX_PROGRAM_DIR", (root / "program").string().c_str(), 1);
#ifdef _WIN32
    // Windows keeps the program's settings and state under %APPDATA%.
    ::setenv("APPDATA", (root / "config").string().c_str(), 1);
#endif
    std::filesystem::current_path(root / "work");
    std::atexit(RemoveRoot);
    return Root();
}

}  // namespace voltrix::test
