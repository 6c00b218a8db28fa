#include <windows.h>

#include "base/file_identity.h"
#include "base/os/os_paths.h"

namespace voltrix {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    const std::filesystem::path target = os::PathFromUtf8(path);
    HANDLE file =
        ::CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{
        info.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Windows keeps no owner bits a folder rename would get around; the
// read-only attribute is what says "do not write".
bool UserMayWrite(const std::string& path, std::string& why) {
    const DWORD attributes = ::GetFileAttributesW(os::PathFromUtf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY))
        return true;
    why = "it is read-only";
    return false;
}

// The user's own folders are the only ones the program cleans up in.
bool OwnedByUser(const std::string&) {
    return true;
}

}  // namespace voltrix
