#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The lock two runs on one socket file share, so that neither loads the
// file while the other has yet to save it (the second would save over the
// first's update). It sits in "<socket file>.lock" beside the file, which
// is never removed: the socket file itself is replaced on every save, and
// a lock on a replaced file would guard nothing.
class SocketFileLock {
  public:
    SocketFileLock() = default;
    ~SocketFileLock();
    SocketFileLock(const SocketFileLock&) = delete;
    SocketFileLock& operator=(const SocketFileLock&) = delete;

    // Takes the lock without waiting. False with error set when another run
    // holds it or the lock file cannot be opened.
    bool Acquire(const std::string& socketPath, std::string& error);

  private:
    int fd_ = -1;
};

}  // namespace voltrix::sim
