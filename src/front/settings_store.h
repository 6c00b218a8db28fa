#pragma once

#include <map>
#include <optional>
#include <string>

namespace voltrix {

// The per-user settings store: a small INI file under the user's config
// folder ($XDG_CONFIG_HOME/voltrix/voltrix.conf, else ~/.config/voltrix/...).
// Both front ends read and write it; every save replaces the file atomically.
class SettingsStore {
  public:
    explicit SettingsStore(std::string path = DefaultPath());

    static std::string DefaultPath();

    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    // Returns false (and leaves the file as it was) when it cannot be written.
    bool Set(const std::string& section, const std::string& key, const std::string& value);
    const std::string& Path() const { return path_; }

  private:
    void Load();
    bool Save() const;

    std::string path_;
    std::map<std::string, std::map<std::string, std::string>> values_;
};

}  // namespace voltrix
