#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voltrix::sim {

// Keeps a socket chip's memory array in a plain binary file between runs.

// Fills contents (its size stays as the chip made it) from the file. A file
// that does not exist leaves the chip erased (all FFh) and is not an error;
// a shorter file fills the rest with FFh, a longer one is cut. Returns false
// with error set when the file exists but cannot be read.
bool LoadSocketFile(const std::string& path, std::vector<std::uint8_t>& contents,
                    std::string& error);

// Replaces the file atomically with contents.
bool SaveSocketFile(const std::string& path, const std::vector<std::uint8_t>& contents,
                    std::string& error);

}  // namespace voltrix::sim
