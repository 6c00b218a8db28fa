#pragma once

#include <string>

namespace voltrix::os {

// An advisory lock on a lock file, taken without waiting: shared among
// readers, or held alone by one writer. POSIX locks with flock, Windows
// with LockFileEx on the file's first byte.
enum class FileLockKind { kShared, kExclusive };

class FileLock {
  public:
    enum class Opened { kOpened, kCannotMake, kFailed };
    enum class Taken { kTaken, kBusy, kFailed };

    FileLock() = default;
    ~FileLock() { Close(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens the lock file at path, making it when it is missing (a link
    // planted there is not followed). Where this user cannot make or write
    // it (read-only media, another user's file or folder), an existing one
    // is opened for reading, which still takes a lock; kCannotMake with
    // reason when none is there. kFailed with reason for any other failure.
    Opened Open(const std::string& path, std::string& reason);
    // Opens the existing file at path itself for reading, to lock the file
    // and not a name of it: every hard link to it meets the same lock.
    // kCannotMake where a lock would stand in the way of the file's own
    // replacement (Windows keeps an open file from being replaced), or when
    // nothing is there; kFailed with reason for any other failure. Give it
    // up with Close(), never Release(), which would remove the file.
    Opened OpenExisting(const std::string& path, std::string& reason);
    // Takes the lock on the open file; kBusy when another holder's lock
    // excludes this one, kFailed with reason when the system refuses.
    Taken Take(FileLockKind kind, std::string& reason);
    // Whether the open file is still the one at its path: the holder before
    // may have removed it between this open and this lock, and a lock on a
    // removed file guards nothing.
    bool StillAtPath() const;
    bool IsOpen() const { return fd_ >= 0; }
    // Gives the lock up and closes the file; a holder left alone removes
    // it, while it still holds it alone, so no other run can be locking the
    // file it removes.
    void Release();
    // Closes the file without removing it (a lock taken on it goes too).
    void Close();

  private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace voltrix::os
