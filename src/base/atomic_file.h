#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace voltrix {

// Writes a whole file by writing a temporary file in the same folder and
// renaming it over the target, so a failure never destroys the old file.
// A symbolic link is followed and the file it leads to replaced, the link
// kept. An existing file the user could not write (UserMayWrite), a
// folder, a FIFO or a device is not replaced. On failure returns false with error holding the
// reason, and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& error);
inline bool WriteFileAtomically(const std::string& path, const std::string& text,
                                std::string& error) {
    return WriteFileAtomically(path, text.data(), text.size(), error);
}

// Whether name is one of the temporary names a save of target uses.
bool IsTemporaryNameFor(const std::filesystem::path& target, const std::filesystem::path& name);

}  // namespace voltrix
