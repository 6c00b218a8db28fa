#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace voltrix {

// Which file a path leads to, links followed: two paths name one file when
// their identities are equal (device and inode; on Windows volume serial
// and file index).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at path, links followed; nullopt when nothing
// (or a dangling link) stands there.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Whether the permissions of the existing file at path let this user write
// it, by its mode bits alone (a privileged user's override aside): the
// owner's bits for the owner, the group's for a member, else the others'.
// A file the user could not write is not replaced through its folder.
// False with why saying what stands in the way.
bool UserMayWrite(const std::string& path, std::string& why);

// Whether the file at path itself (not a link's target) belongs to this
// user.
bool OwnedByUser(const std::string& path);

}  // namespace voltrix
