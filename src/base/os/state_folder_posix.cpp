#include "base/os/state_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace voltrix::os {

namespace {

std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

}  // namespace

std::string UserStateFolder(StateKind kind) {
    const bool config = kind == StateKind::Config;
    std::string base = AbsoluteVariable(config ? "XDG_CONFIG_HOME" : "XDG_CACHE_HOME");
    if (base.empty()) {
        const std::string home = AbsoluteVariable("HOME");
        if (home.empty())
            return {};
        base = home + (config ? "/.config" : "/.cache");
    }
    return base + "/voltrix";
}

bool PrepareStateFolder(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path path(folder);
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        error = "cannot use " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
        error = folder + " is not a folder of its own (a link or a file stands there)";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        error = folder + " belongs to another user";
        return false;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = folder + " can be written by other users";
        return false;
    }
    return true;
}

std::string MakePrivateFolder(std::string& error) {
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "voltrix-XXXXXX").string();
    if (ec)
        tmpl = "/tmp/voltrix-XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr) {
        error = std::string("cannot make a private folder: ") + std::strerror(errno);
        return {};
    }
    return tmpl;
}

}  // namespace voltrix::os
