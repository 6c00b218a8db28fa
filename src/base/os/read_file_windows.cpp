#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/os/os_wide_windows.h"
#include "base/read_file.h"

namespace voltrix {

namespace {

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// Reads until count bytes or the end of the file; false on a read error.
bool ReadUpTo(HANDLE file, std::vector<std::uint8_t>& data, std::size_t& got) {
    while (got < data.size()) {
        const std::size_t want = std::min<std::size_t>(data.size() - got, 1u << 30);
        DWORD n = 0;
        if (!::ReadFile(file, data.data() + got, static_cast<DWORD>(want), &n, nullptr))
            return false;
        if (n == 0)
            break;
        got += n;
    }
    return true;
}

}  // namespace

std::string SpecialFileReason(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(os::Widen(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::strerror(EISDIR);
    return {};
}

ReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes,
                             std::vector<std::uint8_t>& bytes, std::uint64_t& fileSize,
                             std::string& error) {
    fileSize = 0;
    const std::wstring wide = os::Widen(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = std::strerror(EISDIR);
        return ReadFileResult::Failed;
    }
    FileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        error = os::WindowsErrorText(::GetLastError());
        return ReadFileResult::Failed;
    }
    // Only disk files: a pipe or a console (CON, NUL) never ends or blocks.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        error = "it is a device, not a regular file";
        return ReadFileResult::Failed;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        error = os::WindowsErrorText(::GetLastError());
        return ReadFileResult::Failed;
    }
    const auto length = static_cast<std::uint64_t>(size.QuadPart);
    if (length > maxBytes) {
        fileSize = length;
        return ReadFileResult::TooLarge;
    }
    // One byte past the size, so a file that grows while it is read is caught.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length) + 1);
    std::size_t got = 0;
    if (!ReadUpTo(file.get(), data, got)) {
        error = os::WindowsErrorText(::GetLastError());
        return ReadFileResult::Failed;
    }
    if (got == data.size() && got <= maxBytes) {
        data.resize(maxBytes + 1);
        ReadUpTo(file.get(), data, got);
    }
    fileSize = got;
    if (got > maxBytes) {
        if (::GetFileSizeEx(file.get(), &size))
            fileSize = static_cast<std::uint64_t>(size.QuadPart);
        return ReadFileResult::TooLarge;
    }
    data.resize(got);
    bytes = std::move(data);
    return ReadFileResult::Ok;
}

}  // namespace voltrix
