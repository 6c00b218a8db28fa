#include "app/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

ReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes,
                             std::vector<std::uint8_t>& bytes, std::uint64_t& fileSize,
                             std::string& error) {
    fileSize = 0;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = std::strerror(errno);
        return ReadFileResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = std::strerror(errno);
        return ReadFileResult::Failed;
    }
    if (S_ISDIR(st.st_mode)) {
        error = std::strerror(EISDIR);
        return ReadFileResult::Failed;
    }
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        fileSize = static_cast<std::uint64_t>(st.st_size);
        return ReadFileResult::TooLarge;
    }
    // Read up to one byte past the limit, so a file that grows (or a
    // device without a size) is still caught.
    std::vector<std::uint8_t> data(maxBytes + 1);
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
    if (got > maxBytes) {
        if (S_ISREG(st.st_mode)) {
            struct stat now {};
            if (::fstat(fd.get(), &now) == 0)
                fileSize = static_cast<std::uint64_t>(now.st_size);
        }
        return ReadFileResult::TooLarge;
    }
    data.resize(got);
    bytes = std::move(data);
    return ReadFileResult::Ok;
}

}  // namespace voltrix
