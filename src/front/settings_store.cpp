#include "front/settings_store.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/atomic_file.h"

namespace voltrix {

namespace {

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    Load();
}

std::string SettingsStore::DefaultPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = ".";
    }
    return (base / "voltrix" / "voltrix.conf").string();
}

void SettingsStore::Load() {
    std::ifstream in(path_);
    std::string line, section;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        values_[section][Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
}

std::optional<std::string> SettingsStore::Get(const std::string& section,
                                              const std::string& key) const {
    auto s = values_.find(section);
    if (s == values_.end())
        return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end())
        return std::nullopt;
    return k->second;
}

bool SettingsStore::Set(const std::string& section, const std::string& key,
                        const std::string& value) {
    auto old = values_;
    values_[section][key] = value;
    if (!Save()) {
        values_ = std::move(old);
        return false;
    }
    return true;
}

bool SettingsStore::Save() const {
    std::string text;
    for (const auto& [section, keys] : values_) {
        text += "[" + section + "]\n";
        for (const auto& [k, v] : keys)
            text += k + "=" + v + "\n";
        text += "\n";
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::string error;
    return WriteFileAtomically(path_, text, error);
}

}  // namespace voltrix
