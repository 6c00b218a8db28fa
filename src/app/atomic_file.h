#pragma once

#include <cstddef>
#include <string>

namespace voltrix {

// Writes a whole file by writing a temporary file in the same folder and
// renaming it over the target, so a failure never destroys the old file.
// On failure returns false with error holding the system's reason.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& error);
inline bool WriteFileAtomically(const std::string& path, const std::string& text,
                                std::string& error) {
    return WriteFileAtomically(path, text.data(), text.size(), error);
}

}  // namespace voltrix
