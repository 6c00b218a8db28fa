#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voltrix {

enum class ReadFileResult { Ok, TooLarge, Failed };

// Reads a whole file into bytes. Only a regular file (or a symlink to one)
// is read; a FIFO, a device, a socket or a folder gives Failed with the
// reason, without waiting on it. A file of more than maxBytes bytes is not
// read (TooLarge, fileSize holds its length); a file that cannot be opened
// or read gives Failed with error holding the system's reason. bytes is
// only filled on Ok.
ReadFileResult ReadWholeFile(const std::string& path, std::size_t maxBytes,
                             std::vector<std::uint8_t>& bytes, std::uint64_t& fileSize,
                             std::string& error);

// Why the file at path (links followed) is not one the program reads or
// writes: a folder, a FIFO, a device or a socket; "" for a regular file or
// when nothing stands there. Looked at without opening it, so a FIFO
// cannot hold the caller up.
std::string SpecialFileReason(const std::string& path);

// Reads a small file the program keeps (settings, port/model file, setup
// file) whole, at most maxBytes of it. A missing file gives true with
// exists false and text empty; a file that cannot be read, is not a regular
// file or is larger gives false with error holding the reason.
bool ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text, bool& exists,
                  std::string& error);

}  // namespace voltrix
