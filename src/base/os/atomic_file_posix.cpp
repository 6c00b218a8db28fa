#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/file_checks.h"
#include "base/file_identity.h"
#include "base/read_file.h"

namespace voltrix {

namespace {

std::string Reason(int err) {
    return std::strerror(err);
}

// mkstemp replaces these six letters with letters and digits.
constexpr const char* kTemporarySuffix = ".XXXXXX";
constexpr std::size_t kRandomLetters = 6;

}  // namespace

bool WriteFileAtomically(const std::string& given, const void* data, std::size_t size,
                         std::string& error) {
    namespace fs = std::filesystem;
    // A link is followed: the file it names is replaced, the link stays.
    const std::string path = ResolveLinks(given);
    // A folder, a FIFO or a device is no file to replace with a regular one
    // (a FIFO's reader would get nothing, /dev/null would be gone).
    if (const std::string why = SpecialFileReason(path); !why.empty()) {
        error = why;
        return false;
    }
    if (std::string why; !UserMayWrite(path, why)) {
        error = Reason(EACCES) + std::string(": ") + why;
        return false;
    }
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string hidden(1, '.');
    hidden += target.filename().string();
    hidden += kTemporarySuffix;
    std::string tmpl = (dir / hidden).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    // Keep the permissions of an existing file; a new one gets the usual 0666 & ~umask.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    const auto* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = Reason(errno);
            ::close(fd);
            ::unlink(tmpl.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The descriptor is closed whatever fsync says; either failure fails the write.
    const int syncError = ::fsync(fd) != 0 ? errno : 0;
    const int closeError = ::close(fd) != 0 ? errno : 0;
    if (syncError != 0 || closeError != 0) {
        error = Reason(syncError != 0 ? syncError : closeError);
        ::unlink(tmpl.c_str());
        return false;
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        error = Reason(errno);
        ::unlink(tmpl.c_str());
        return false;
    }
    return true;
}

bool IsTemporaryNameFor(const std::filesystem::path& target, const std::filesystem::path& name) {
    const std::string prefix = "." + target.filename().string() + ".";
    const std::string text = name.string();
    if (text.size() != prefix.size() + kRandomLetters ||
        text.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

}  // namespace voltrix
