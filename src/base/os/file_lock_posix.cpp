#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/os/file_lock.h"

namespace voltrix::os {

namespace {

// A lock file planted as a link is not followed.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW;

bool TryLock(int fd, FileLockKind kind, bool& busy) {
    const int how = kind == FileLockKind::kExclusive ? LOCK_EX : LOCK_SH;
    const bool taken = ::flock(fd, how | LOCK_NB) == 0;
    busy = !taken && errno == EWOULDBLOCK;
    return taken;
}

}  // namespace

FileLock::Opened FileLock::Open(const std::string& path, std::string& reason) {
    Close();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0666);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        const int why = errno;
        // A lock file another user made can still be locked for reading.
        fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
        if (fd < 0) {
            reason = std::strerror(why);
            return Opened::kCannotMake;
        }
    }
    if (fd < 0) {
        reason = std::strerror(errno);
        return Opened::kFailed;
    }
    fd_ = fd;
    path_ = path;
    return Opened::kOpened;
}

FileLock::Opened FileLock::OpenExisting(const std::string& path, std::string& reason) {
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | kOpenFlags);
    if (fd < 0) {
        reason = std::strerror(errno);
        return errno == ENOENT ? Opened::kCannotMake : Opened::kFailed;
    }
    fd_ = fd;
    path_ = path;
    return Opened::kOpened;
}

FileLock::Taken FileLock::Take(FileLockKind kind, std::string& reason) {
    bool busy = false;
    if (TryLock(fd_, kind, busy))
        return Taken::kTaken;
    reason = std::strerror(errno);
    return busy ? Taken::kBusy : Taken::kFailed;
}

bool FileLock::StillAtPath() const {
    struct stat held {
    }, now{};
    return ::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

void FileLock::Release() {
    if (fd_ < 0)
        return;
    bool busy = false;
    const bool alone = TryLock(fd_, FileLockKind::kExclusive, busy);
    if (alone && StillAtPath())
        ::unlink(path_.c_str());
    Close();
}

void FileLock::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace voltrix::os
