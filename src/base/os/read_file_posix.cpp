#include "base/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace voltrix {

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// Why a file that is not a regular one is refused: reading a FIFO waits for
// a writer forever, a device such as /dev/zero never ends.
std::string NotRegularReason(mode_t mode) {
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    if (S_ISFIFO(mode))
        return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

}  // namespace

std::string SpecialFileReason(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    return NotRegularReason(st.st_mode);
}

ReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes,
                             std::vector<std::uint8_t>& bytes, std::uint64_t& fileSize,
                             std::string& error) {
    fileSize = 0;
    // Opened without blocking, so a FIFO cannot hold the open up, and judged
    // by what was opened (a symlink counts as the file it leads to).
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        error = std::strerror(errno);
        return ReadFileResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = std::strerror(errno);
        return ReadFileResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = NotRegularReason(st.st_mode);
        return ReadFileResult::Failed;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        fileSize = static_cast<std::uint64_t>(st.st_size);
        return ReadFileResult::TooLarge;
    }
    // Read up to one byte past the file's size (never past the limit), so a
    // file that grows while it is read is still caught.
    std::vector<std::uint8_t> data(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), maxBytes) + 1);
    std::size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = std::strerror(errno);
            return ReadFileResult::Failed;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    fileSize = got;
    if (got == data.size() && got <= maxBytes) {
        // It grew: read on to the limit.
        data.resize(maxBytes + 1);
        while (got < data.size()) {
            const ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
    }
    if (got > maxBytes) {
        struct stat now {};
        if (::fstat(fd.get(), &now) == 0)
            fileSize = static_cast<std::uint64_t>(now.st_size);
        return ReadFileResult::TooLarge;
    }
    data.resize(got);
    bytes = std::move(data);
    return ReadFileResult::Ok;
}

}  // namespace voltrix
