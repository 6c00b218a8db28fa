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

namespace voltrix::sim {

bool LoadSocketFile(const std::string& path, std::vector<std::uint8_t>& contents,
                    std::string& error) {
    std::fill(contents.begin(), contents.end(), std::uint8_t{0xFF});
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT)
            return true;
        error = "Cannot read socket file " + path + ": " + std::strerror(errno);
        return false;
    }
    // One byte more than the chip holds tells a longer file from an exact one.
    std::vector<std::uint8_t> bytes(contents.size() + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "Cannot read socket file " + path;
        return false;
    }
    if (got != contents.size()) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        error = "Socket file " + path + " holds " + std::to_string(ec ? got : size) +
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
