// A small file the program keeps, read whole; the reading itself is the
// system's (os/read_file_posix.cpp, os/read_file_windows.cpp).
#include <string>
#include <vector>

#include "base/os/os_paths.h"
#include "base/read_file.h"

namespace voltrix {

bool ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text, bool& exists,
                  std::string& error) {
    text.clear();
    exists = !os::PathMissing(path);
    if (!exists)
        return true;
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    switch (ReadWholeFile(path, maxBytes, bytes, size, error)) {
        case ReadFileResult::Ok:
            text.assign(bytes.begin(), bytes.end());
            return true;
        case ReadFileResult::TooLarge:
            error = "it is " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(maxBytes) + " such a file may have";
            return false;
        case ReadFileResult::Failed:
            break;
    }
    return false;
}

}  // namespace voltrix
