#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace voltrix {

// The per-user settings store: a small INI file under the user's config
// folder ($XDG_CONFIG_HOME/voltrix/voltrix.conf, else ~/.config/voltrix/...).
// The file is the user's too: it is written only when a value changes, and
// then line for line as it was, comments, blank lines and order kept, with
// only the changed value replaced (or a new key added to its section).
// Every save replaces the file atomically.
class SettingsStore {
  public:
    explicit SettingsStore(std::string path = DefaultPath());

    // "" when there is no per-user folder to keep settings in.
    static std::string DefaultPath();
    // Larger files are not read (nor ever overwritten).
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    // The line (from 1) that Get reads the key from; 0 when it is missing.
    int LineOf(const std::string& section, const std::string& key) const;
    // Returns false (and leaves the file as it was) when it cannot be
    // written, or when the file there could not be read: a file the program
    // did not understand is never written over.
    bool Set(const std::string& section, const std::string& key, const std::string& value);
    const std::string& Path() const { return path_; }
    // Why the file could not be read; "" when it was read or is missing.
    const std::string& LoadError() const { return loadError_; }

  private:
    struct Line {
        std::string text;
        std::string section;  // the section the line is in
        std::string key;      // "" for comments, blanks and section headers
    };

    void Load();
    bool Save(const std::vector<Line>& lines) const;
    std::vector<Line>::const_iterator Find(const std::string& section,
                                           const std::string& key) const;

    std::string path_;
    std::string loadError_;
    std::vector<Line> lines_;
};

}  // namespace voltrix
