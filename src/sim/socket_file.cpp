#include "sim/socket_file.h"

#include <algorithm>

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
        std::string reason;
        switch (file_.Open(lockPath_, reason)) {
            case os::FileLock::Opened::kOpened:
                break;
            case os::FileLock::Opened::kCannotMake:
                lockPath_.clear();
                if (mode == SocketLockMode::kShared)
                    return true;
                error = "Socket file " + socketPath + " cannot be changed: no lock file can be " +
                        "made beside it (" + reason +
                        "); only commands that read the chip can use it";
                return false;
            case os::FileLock::Opened::kFailed:
                error = "Cannot open the lock file " + lockPath_ + ": " + reason;
                lockPath_.clear();
                return false;
        }
        const auto kind = mode == SocketLockMode::kExclusive ? os::FileLockKind::kExclusive
                                                             : os::FileLockKind::kShared;
        const os::FileLock::Taken taken = file_.Take(kind, reason);
        if (taken != os::FileLock::Taken::kTaken) {
            file_.Close();
            if (taken == os::FileLock::Taken::kBusy)
                error = "Socket file " + socketPath + " is in use by another run (it holds " +
                        lockPath_ + "); try again when that run has ended";
            else
                error = "Cannot lock " + lockPath_ + ": " + reason;
            lockPath_.clear();
            return false;
        }
        if (file_.StillAtPath())
            return LockTheFileItself(socketPath, kind, error);
        file_.Close();
    }
    error = "Cannot lock " + lockPath_ + ": other runs keep replacing it";
    lockPath_.clear();
    return false;
}

// The lock beside the file keeps out the runs that name the file as this
// one does; a run through another hard link to it names another lock file.
// The lock on the file itself keeps that one out too.
bool SocketFileLock::LockTheFileItself(const std::string& socketPath, os::FileLockKind kind,
                                       std::string& error) {
    std::string reason;
    switch (inode_.OpenExisting(socketPath, reason)) {
        case os::FileLock::Opened::kOpened:
            break;
        case os::FileLock::Opened::kCannotMake:
            return true;  // no file yet, so no other name of it
        case os::FileLock::Opened::kFailed:
            error = "Cannot open socket file " + socketPath + " to lock it: " + reason;
            Release();
            return false;
    }
    const os::FileLock::Taken taken = inode_.Take(kind, reason);
    if (taken == os::FileLock::Taken::kTaken)
        return true;
    error = taken == os::FileLock::Taken::kBusy
                ? "Socket file " + socketPath +
                      " is in use by another run through another name of it (a hard link); " +
                      "try again when that run has ended"
                : "Cannot lock socket file " + socketPath + ": " + reason;
    Release();
    return false;
}

void SocketFileLock::Release() {
    inode_.Close();
    if (!file_.IsOpen())
        return;
    file_.Release();
    lockPath_.clear();
}

}  // namespace voltrix::sim
