#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "front/recent_files.h"

namespace voltrix {

class Settings;

// File > Recent Files as both windows keep it: which code file came in
// last, what leaves the list, and the entries' captions. The window draws
// the menu from Paths() again whenever a call says the list changed.
class RecentFilesMenu {
  public:
    explicit RecentFilesMenu(Settings& settings) : files_(settings) {}

    // Reads the list from the store once the program has started;
    // codeFileName is the file the start-up loaded, if any, which counts as
    // noted already.
    void Start(const std::string& codeFileName);
    const std::vector<std::string>& Paths() const { return files_.Paths(); }

    // After every window event: whichever way a code file came in (the
    // dialog, a drop, a setup, a save under a new name), it becomes the
    // newest entry, by its full path. True when a new file was noted.
    bool NoteCodeFile(const std::string& codeFileName);
    // An entry that could not be opened leaves the list when nothing stands
    // at its path any more. True when it left.
    bool OpenFailed(const std::string& path);
    // Clear list.
    void Clear();

    // The caption of the entry at index (0 the newest): its number as the
    // access key, then the path, in which an ampersand stays a character.
    static std::string Caption(std::size_t index, const std::string& path);

  private:
    RecentFiles files_;
    std::string lastCodeFile_;
};

}  // namespace voltrix
