#pragma once

#include <optional>
#include <string>

namespace voltrix {

// The per-user settings store under the program's name, in sections of
// keys.
class Settings {
  public:
    virtual ~Settings() = default;

    virtual std::optional<std::string> GetSetting(const std::string& section,
                                                  const std::string& key) = 0;
    virtual void SaveSetting(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

}  // namespace voltrix
