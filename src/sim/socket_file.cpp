#include "sim/socket_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/atomic_file.h"

namespace voltrix::sim {

bool LoadSocketFile(const std::string& path, std::vector<std::uint8_t>& contents,
                    std::string& error) {
    std::fill(contents.begin(), contents.end(), std::uint8_t{0xFF});
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT)
            return true;
        error = "Cannot read socket file " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fread(contents.data(), 1, contents.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "Cannot read socket file " + path;
        return false;
    }
    return true;
}

bool SaveSocketFile(const std::string& path, const std::vector<std::uint8_t>& contents,
                    std::string& error) {
    std::string why;
    if (WriteFileAtomically(path, contents.data(), contents.size(), why))
        return true;
    error = "Cannot save socket file " + path + ": " + why;
    return false;
}

}  // namespace voltrix::sim
