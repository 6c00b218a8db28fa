#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/atomic_file.h"
#include "base/file_checks.h"
#include "base/file_identity.h"
#include "base/os/os_paths.h"
#include "base/os/os_wide_windows.h"

namespace voltrix {

namespace {

// A temporary name beside the target that no other writer picks: the
// process id, a per-process counter and the clock.
std::wstring TemporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path dir =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(L".");
    std::wstring name = L"." + target.filename().wstring() + L"." +
                        std::to_wstring(::GetCurrentProcessId()) + L"-" +
                        std::to_wstring(counter.fetch_add(1)) + L"-" +
                        std::to_wstring(::GetTickCount64() & 0xFFFFFF) + L".tmp";
    return (dir / name).wstring();
}

}  // namespace

bool WriteFileAtomically(const std::string& given, const void* data, std::size_t size,
                         std::string& error) {
    // A link is followed: the file it names is replaced, the link stays.
    const std::string path = ResolveLinks(given);
    if (std::string why; !UserMayWrite(path, why)) {
        error = std::strerror(EACCES) + std::string(": ") + why;
        return false;
    }
    const std::filesystem::path target = os::PathFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = std::strerror(EISDIR);
        return false;
    }
    const std::wstring temporary = TemporaryName(target);
    HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = os::WindowsErrorText(::GetLastError());
        return false;
    }
    const auto* p = static_cast<const char*>(data);
    std::size_t left = size;
    DWORD failure = 0;
    while (left > 0 && failure == 0) {
        const DWORD want = static_cast<DWORD>(left < (1u << 30) ? left : (1u << 30));
        DWORD n = 0;
        if (!::WriteFile(file, p, want, &n, nullptr))
            failure = ::GetLastError();
        p += n;
        left -= n;
    }
    // The handle is closed whatever the flush says; either failure fails the write.
    if (failure == 0 && !::FlushFileBuffers(file))
        failure = ::GetLastError();
    if (!::CloseHandle(file) && failure == 0)
        failure = ::GetLastError();
    if (failure != 0) {
        error = os::WindowsErrorText(failure);
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    // ReplaceFileW keeps the old file's attributes and security; a target
    // that does not exist yet is a plain move. Both replace in one step.
    bool replaced = attributes != INVALID_FILE_ATTRIBUTES &&
                    ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                   REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!replaced)
        replaced = ::MoveFileExW(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        error = os::WindowsErrorText(::GetLastError());
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

// ".NAME.<process>-<counter>-<clock>.tmp", as TemporaryName makes it.
bool IsTemporaryNameFor(const std::filesystem::path& target, const std::filesystem::path& name) {
    const std::wstring prefix = L"." + target.filename().wstring() + L".";
    const std::wstring suffix = L".tmp";
    const std::wstring text = name.wstring();
    if (text.size() <= prefix.size() + suffix.size() ||
        text.compare(0, prefix.size(), prefix) != 0 ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    int dashes = 0;
    for (std::size_t i = prefix.size(); i < text.size() - suffix.size(); ++i) {
        if (text[i] == L'-')
            ++dashes;
        else if (text[i] < L'0' || text[i] > L'9')
            return false;
    }
    return dashes == 2;
}

}  // namespace voltrix
