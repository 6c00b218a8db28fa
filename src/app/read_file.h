#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voltrix {

enum class ReadFileResult { Ok, TooLarge, Failed };

// Reads a whole file into bytes. A file of more than maxBytes bytes is not
// read (TooLarge, fileSize holds its length); a file that cannot be opened
// or read gives Failed with error holding the system's reason. bytes is
// only filled on Ok.
ReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes,
                             std::vector<std::uint8_t>& bytes, std::uint64_t& fileSize,
                             std::string& error);

}  // namespace voltrix
