#pragma once

#include <string>
#include <vector>

namespace voltrix {

class Settings;

// The code files opened lately, newest first, at most kMaxRecentFiles, kept
// in the settings store as [RecentFiles] File1 .. File8.
class RecentFiles {
  public:
    static constexpr int kMaxRecentFiles = 8;

    explicit RecentFiles(Settings& settings) : settings_(settings) {}

    // Reads the list from the store; blank and repeated entries are skipped.
    void Load();
    // Puts path first (moving it up when it is already listed) and stores
    // the list when that changed it.
    void Add(const std::string& path);
    // Takes a file that is gone off the list.
    void Remove(const std::string& path);
    const std::vector<std::string>& Paths() const { return paths_; }

  private:
    void Store();

    Settings& settings_;
    std::vector<std::string> paths_;
};

}  // namespace voltrix
