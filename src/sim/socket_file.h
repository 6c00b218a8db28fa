#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/os/file_lock.h"

namespace voltrix::sim {

// Keeps a socket chip's memory array in a plain binary file between runs.

// Fills contents (its size stays as the chip made it) from the file. A file
// that does not exist leaves the chip erased (all FFh) and is not an error.
// A file of another size than the chip is refused: it holds some other
// chip, and loading part of it (or padding it) would hand the next save a
// silently changed image. Returns false with error set when the file exists
// but cannot be read or has the wrong size.
bool LoadSocketFile(const std::string& path, std::vector<std::uint8_t>& contents,
                    std::string& error);

// Replaces the file atomically with contents.
bool SaveSocketFile(const std::string& path, const std::vector<std::uint8_t>& contents,
                    std::string& error);

// How a run holds the lock: a run that only reads the chip shares it with
// other readers; one that may change the chip holds it alone.
enum class SocketLockMode { kShared, kExclusive };

// The lock runs on one socket file take, so that no run loads the file
// while another has yet to save it (the second would save over the first's
// update). It sits in "<socket file>.lock" beside the file (the socket file
// itself is replaced on every save, and a lock on a replaced file would
// guard nothing) and goes when its last holder releases it. An existing
// socket file is locked itself as well (on POSIX), so that two runs
// through two hard links to it, which name two lock files, still exclude
// each other: the lock is the file's, by device and inode, not its name's.
class SocketFileLock {
  public:
    SocketFileLock() = default;
    ~SocketFileLock();
    SocketFileLock(const SocketFileLock&) = delete;
    SocketFileLock& operator=(const SocketFileLock&) = delete;

    // Takes the lock without waiting. False with error set when another run
    // holds it in a way that excludes this one, or the lock file cannot be
    // opened. Where no lock file can be made (read-only media, a folder the
    // user cannot write), a shared lock is not needed: the socket file is
    // only ever replaced whole, so a reader sees one whole version. That run
    // goes on without one (Held() false); an exclusive one is refused, as
    // its save could not happen either.
    bool Acquire(const std::string& socketPath, std::string& error,
                 SocketLockMode mode = SocketLockMode::kExclusive);
    bool Held() const { return file_.IsOpen(); }
    SocketLockMode Mode() const { return mode_; }
    // Gives the lock up; the last holder removes the lock file.
    void Release();

  private:
    bool LockTheFileItself(const std::string& socketPath, os::FileLockKind kind,
                           std::string& error);

    os::FileLock file_;
    os::FileLock inode_;  // on the socket file itself, while it exists
    SocketLockMode mode_ = SocketLockMode::kExclusive;
    std::string lockPath_;
};

}  // namespace voltrix::sim
