#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace voltrix::test {

// A fresh private folder under the system's temporary folder (mode 0700),
// removed with everything in it when the helper goes. The one temporary
// folder of every test.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "voltrix-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path inside the folder.
    std::string Path(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file of the given bytes; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    // The whole file, or "" when it cannot be read.
    std::string Read(const std::string& name) const;
    // The names of everything in the folder, its subfolders included,
    // relative to it and sorted.
    std::vector<std::string> Listing() const;

  private:
    std::filesystem::path path_;
};

}  // namespace voltrix::test
