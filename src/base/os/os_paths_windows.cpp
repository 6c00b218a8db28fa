#include "base/os/os_paths.h"

#include <windows.h>

#include <random>

#include "base/os/os_wide_windows.h"

namespace voltrix::os {

std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(Widen(text));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    return Narrow(path.wstring());
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return ::_wfopen(Widen(path).c_str(), Widen(mode).c_str());
}

std::string ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    while (true) {
        const DWORD n =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return Narrow(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string MakeTemporaryFolder(const std::string& prefix) {
    // %TEMP% is the user's own; CreateDirectoryW fails on a name taken.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        return {};
    static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed() ^ ::GetCurrentProcessId() ^
                        static_cast<unsigned>(::GetTickCount64()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = Widen(prefix);
        for (int i = 0; i < 8; ++i)
            name += kLetters[random() % (sizeof kLetters / sizeof kLetters[0] - 1)];
        const std::filesystem::path folder = base / name;
        if (::CreateDirectoryW(folder.c_str(), nullptr))
            return PathToUtf8(folder);
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

bool CanWriteInFolder(const std::string& folder) {
    // The folder's read-only attribute says nothing about its access rights
    // (Program Files has none): try to make a file there.
    const std::wstring probe = (PathFromUtf8(folder) / L".voltrix-write-probe").wstring();
    HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_EXISTS;
    ::CloseHandle(file);
    return true;
}

std::string EnvironmentValue(const char* name) {
    const std::wstring wideName = Widen(name);
    const DWORD n = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (n == 0)
        return {};
    std::wstring value(n, L'\0');
    const DWORD got = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), n);
    value.resize(got < n ? got : 0);
    return Narrow(value);
}

std::string UserFolderBase(UserFolder /*kind*/) {
    // Settings and state both live in the roaming application-data folder,
    // %APPDATA%\voltrix.
    return EnvironmentValue("APPDATA");
}

bool PathMissing(const std::string& path) {
    // Opened for no access at all: a pipe or a device found there is never
    // waited on, and a name the file-attribute calls cannot judge still counts.
    HANDLE file = ::CreateFileW(Widen(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    ::CloseHandle(file);
    return false;
}

bool InSystemProgramFolder(const std::string& folder) {
    std::error_code ec;
    const std::wstring inside =
        std::filesystem::weakly_canonical(PathFromUtf8(folder), ec).wstring() + L"\\";
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        const std::string base = EnvironmentValue(name);
        if (base.empty())
            continue;
        std::wstring prefix = std::filesystem::weakly_canonical(PathFromUtf8(base), ec).wstring();
        if (prefix.empty())
            continue;
        if (prefix.back() != L'\\')
            prefix += L'\\';
        // File names on Windows compare without regard to case.
        if (inside.size() >= prefix.size() &&
            ::CompareStringOrdinal(inside.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                                   static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL)
            return true;
    }
    return false;
}

bool PathsIgnoreCase() {
    return true;
}

}  // namespace voltrix::os
