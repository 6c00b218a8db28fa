#pragma once

#include <string>

namespace voltrix {

// The file a path finally leads to when it is a symbolic link (or a chain
// of them), so that a save replaces the target and not the link, and a
// lock sits beside the file both paths reach; any other path as given. A
// link whose target does not exist yet gives that target.
std::string ResolveLinks(const std::string& path);

// Whether two paths name one file: by identity when both exist, else by
// their link-resolved absolute paths (a file the run is about to create).
bool SameFile(const std::string& a, const std::string& b);

// Removes the temporary files a killed run of this program left beside the
// file at path while replacing it (".NAME.XXXXXX" on POSIX; a link is
// followed, as a save follows it, to the file it leads to): only regular
// files of that pattern that belong to this user and were last written
// before this run started.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace voltrix
