#include "sim/socket_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#endif

#include "base/atomic_file.h"
#include "base/os/os_paths.h"
#include "base/read_file.h"

namespace voltrix::sim {

bool LoadSocketFile(const std::string& path, std::vector<std::uint8_t>& contents,
                    std::string& error) {
    std::fill(contents.begin(), contents.end(), std::uint8_t{0xFF});
    if (os::PathMissing(path))
        return true;
    // Only a regular file is read: a FIFO or a device given as the socket
    // file is refused at once instead of read forever.
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    std::string why;
    const ReadFileResult result = ReadWholeFile(path, contents.size(), bytes, size, why);
    if (result == ReadFileResult::Failed) {
        error = "Cannot read socket file " + path + ": " + why;
        return false;
    }
    if (result == ReadFileResult::TooLarge || bytes.size() != contents.size()) {
        error = "Socket file " + path + " holds " + std::to_string(size) +
                " bytes, but the chip in the socket holds " + std::to_string(contents.size()) +
                ": refused, nothing was written";
        return false;
    }
    std::copy_n(bytes.begin(), contents.size(), contents.begin());
    return true;
}

bool SaveSocketFile(const std::string& path, const std::vector<std::uint8_t>& contents,
                    std::string& error) {
    std::string why;
    if (WriteFileAtomically(path, contents.data(), contents.size(), why))
        return true;
    error = "Cannot save socket file " + path + ": " + why;
    return false;
}

namespace {

#ifdef _WIN32
constexpr int kLockOpenFlags = 0;

bool TryLock(int fd, SocketLockMode mode, bool& busy) {
    OVERLAPPED whole{};
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY |
                        (mode == SocketLockMode::kExclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    const bool taken = ::LockFileEx(handle, flags, 0, 1, 0, &whole);
    busy = !taken && ::GetLastError() == ERROR_LOCK_VIOLATION;
    return taken;
}

void Unlock(int fd) {
    OVERLAPPED whole{};
    ::UnlockFileEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), 0, 1, 0, &whole);
}

// Windows removes no file another process holds open, so the file the
// lock was taken on is the one at the path.
bool StillAtPath(int, const std::string&) {
    return true;
}
#else
// A lock file planted as a link is not followed.
constexpr int kLockOpenFlags = O_CLOEXEC | O_NOFOLLOW;

bool TryLock(int fd, SocketLockMode mode, bool& busy) {
    const int how = mode == SocketLockMode::kExclusive ? LOCK_EX : LOCK_SH;
    const bool taken = ::flock(fd, how | LOCK_NB) == 0;
    busy = !taken && errno == EWOULDBLOCK;
    return taken;
}

// The holder before may have removed the lock file between this run's open
// and its lock: a lock on a removed file guards nothing.
bool StillAtPath(int fd, const std::string& path) {
    struct stat held {
    }, now{};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}
#endif

// A few rounds are enough: each lost one means another run removed the
// file in the moment between an open and a lock.
constexpr int kLockAttempts = 8;

}  // namespace

SocketFileLock::~SocketFileLock() {
    Release();
}

bool SocketFileLock::Acquire(const std::string& socketPath, std::string& error,
                             SocketLockMode mode) {
    Release();
    mode_ = mode;
    lockPath_ = socketPath + ".lock";
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | kLockOpenFlags, 0666);
        if (fd < 0 && (errno == EROFS || errno == EACCES)) {
            const int why = errno;
            // A lock file another user made can still be locked for reading.
            fd = ::open(lockPath_.c_str(), O_RDONLY | kLockOpenFlags);
            if (fd < 0) {
                lockPath_.clear();
                if (mode == SocketLockMode::kShared)
                    return true;
                error = "Socket file " + socketPath + " cannot be changed: no lock file can be " +
                        "made beside it (" + std::strerror(why) +
                        "); only commands that read the chip can use it";
                return false;
            }
        }
        if (fd < 0) {
            error = "Cannot open the lock file " + lockPath_ + ": " + std::strerror(errno);
            lockPath_.clear();
            return false;
        }
        bool busy = false;
        if (!TryLock(fd, mode, busy)) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            if (busy)
                error = "Socket file " + socketPath + " is in use by another run (it holds " +
                        lockPath_ + "); try again when that run has ended";
            else
                error = "Cannot lock " + lockPath_ + ": " + reason;
            lockPath_.clear();
            return false;
        }
        if (StillAtPath(fd, lockPath_)) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    error = "Cannot lock " + lockPath_ + ": other runs keep replacing it";
    lockPath_.clear();
    return false;
}

// Only a holder left alone removes the file, and it does so while it still
// holds the lock alone, so no other run can be locking the file it removes.
void SocketFileLock::Release() {
    if (fd_ < 0)
        return;
    bool busy = false;
#ifdef _WIN32
    Unlock(fd_);
    const bool alone = TryLock(fd_, SocketLockMode::kExclusive, busy);
    ::close(fd_);
    if (alone)
        ::_unlink(lockPath_.c_str());  // fails while another run holds it open
#else
    const bool alone = TryLock(fd_, SocketLockMode::kExclusive, busy);
    if (alone && StillAtPath(fd_, lockPath_))
        ::unlink(lockPath_.c_str());
    ::close(fd_);
#endif
    fd_ = -1;
    lockPath_.clear();
}

}  // namespace voltrix::sim
