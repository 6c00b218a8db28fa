#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "base/os/file_lock.h"

namespace voltrix::os {

namespace {

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

bool TryLock(int fd, FileLockKind kind, bool& busy) {
    OVERLAPPED whole{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY |
                        (kind == FileLockKind::kExclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    const bool taken = ::LockFileEx(HandleOf(fd), flags, 0, 1, 0, &whole);
    busy = !taken && ::GetLastError() == ERROR_LOCK_VIOLATION;
    return taken;
}

}  // namespace

FileLock::Opened FileLock::Open(const std::string& path, std::string& reason) {
    Close();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        const int why = errno;
        // A lock file another user made can still be locked for reading.
        fd = ::open(path.c_str(), O_RDONLY);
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

// An open handle would keep the file from being replaced by its save.
FileLock::Opened FileLock::OpenExisting(const std::string&, std::string& reason) {
    Close();
    reason = "not on Windows";
    return Opened::kCannotMake;
}

FileLock::Taken FileLock::Take(FileLockKind kind, std::string& reason) {
    bool busy = false;
    if (TryLock(fd_, kind, busy))
        return Taken::kTaken;
    reason = std::strerror(errno);
    return busy ? Taken::kBusy : Taken::kFailed;
}

// Windows removes no file another process holds open, so the file the lock
// was taken on is the one at the path.
bool FileLock::StillAtPath() const {
    return true;
}

void FileLock::Release() {
    if (fd_ < 0)
        return;
    OVERLAPPED whole{};
    ::UnlockFileEx(HandleOf(fd_), 0, 1, 0, &whole);
    bool busy = false;
    const bool alone = TryLock(fd_, FileLockKind::kExclusive, busy);
    const std::string path = path_;
    Close();
    if (alone)
        ::_unlink(path.c_str());  // fails while another run holds it open
}

void FileLock::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace voltrix::os
