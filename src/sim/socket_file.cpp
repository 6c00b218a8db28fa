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

#include "app/atomic_file.h"
#include "app/os/os_paths.h"
#include "app/read_file.h"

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

SocketFileLock::~SocketFileLock() {
    if (fd_ >= 0)
        ::close(fd_);  // closing the descriptor releases the lock
}

bool SocketFileLock::Acquire(const std::string& socketPath, std::string& error) {
    const std::string lockPath = socketPath + ".lock";
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd_ < 0) {
        error = "Cannot open the lock file " + lockPath + ": " + std::strerror(errno);
        return false;
    }
#ifdef _WIN32
    OVERLAPPED whole{};
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
    const bool taken =
        ::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole);
    const bool busy = !taken && ::GetLastError() == ERROR_LOCK_VIOLATION;
    const char* reason = "the lock cannot be taken";
#else
    const bool taken = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    const bool busy = !taken && errno == EWOULDBLOCK;
    const char* reason = taken ? "" : std::strerror(errno);
#endif
    if (taken)
        return true;
    if (busy)
        error = "Socket file " + socketPath + " is in use by another run (it holds " + lockPath +
                "); try again when that run has ended";
    else
        error = "Cannot lock " + lockPath + ": " + reason;
    ::close(fd_);
    fd_ = -1;
    return false;
}

}  // namespace voltrix::sim
