#include "front/settings_store.h"

#include <filesystem>

#include "base/atomic_file.h"
#include "base/os/os_paths.h"
#include "base/os/state_folder.h"
#include "base/read_file.h"
#include "base/text.h"

namespace voltrix {

namespace {

bool IsSectionHeader(const std::string& text) {
    const std::string trimmed = Trim(text, kWhiteSpace);
    return !trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']';
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
    Load();
}

std::string SettingsStore::DefaultPath() {
    const std::string folder = os::UserStateFolder(os::StateKind::Config);
    return folder.empty() ? std::string() : folder + "/voltrix.conf";
}

void SettingsStore::Load() {
    if (path_.empty())
        return;
    std::string text, error;
    bool exists = false;
    if (!ReadTextFile(path_, kMaxFileBytes, text, exists, error)) {
        loadError_ = "settings file " + path_ + " not read: " + error;
        return;
    }
    std::string section;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        Line line{text.substr(pos, end - pos), {}, {}};
        if (!line.text.empty() && line.text.back() == '\r')
            line.text.pop_back();
        pos = end + 1;
        const std::string trimmed = Trim(line.text, kWhiteSpace);
        if (IsSectionHeader(trimmed)) {
            section = trimmed.substr(1, trimmed.size() - 2);
        } else if (!trimmed.empty() && trimmed[0] != ';' && trimmed[0] != '#') {
            if (const auto eq = trimmed.find('='); eq != std::string::npos)
                line.key = Trim(trimmed.substr(0, eq), kWhiteSpace);
        }
        line.section = section;
        lines_.push_back(std::move(line));
    }
}

std::vector<SettingsStore::Line>::const_iterator SettingsStore::Find(const std::string& section,
                                                                     const std::string& key) const {
    // The last of repeated keys wins, as it did when the file was read.
    auto found = lines_.end();
    for (auto it = lines_.begin(); it != lines_.end(); ++it)
        if (!it->key.empty() && it->key == key && it->section == section)
            found = it;
    return found;
}

std::optional<std::string> SettingsStore::Get(const std::string& section,
                                              const std::string& key) const {
    const auto it = Find(section, key);
    if (it == lines_.end())
        return std::nullopt;
    return Trim(it->text.substr(it->text.find('=') + 1), kWhiteSpace);
}

int SettingsStore::LineOf(const std::string& section, const std::string& key) const {
    const auto it = Find(section, key);
    return it == lines_.end() ? 0 : static_cast<int>(it - lines_.begin()) + 1;
}

bool SettingsStore::Set(const std::string& section, const std::string& key,
                        const std::string& value) {
    if (path_.empty() || !loadError_.empty())
        return false;
    if (Get(section, key) == value)
        return true;
    std::vector<Line> lines = lines_;
    const auto found = Find(section, key);
    if (found != lines_.end()) {
        // Only the value changes; the key as written and the spacing before
        // the value stay.
        std::string& text = lines[static_cast<std::size_t>(found - lines_.begin())].text;
        const auto eq = text.find('=');
        const auto valueAt = text.find_first_not_of(" \t", eq + 1);
        text = text.substr(0, valueAt == std::string::npos ? eq + 1 : valueAt) + value;
    } else {
        // After the section's last key, or a new section at the end.
        std::size_t at = lines.size();
        bool sectionSeen = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].section != section)
                continue;
            sectionSeen = true;
            if (!lines[i].key.empty() || IsSectionHeader(lines[i].text))
                at = i + 1;
        }
        if (!sectionSeen) {
            if (!lines.empty() && !Trim(lines.back().text, kWhiteSpace).empty())
                lines.push_back({"", lines.back().section, ""});
            lines.push_back({"[" + section + "]", section, ""});
            at = lines.size();
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     Line{key + "=" + value, section, key});
    }
    if (!Save(lines))
        return false;
    lines_ = std::move(lines);
    return true;
}

bool SettingsStore::Save(const std::vector<Line>& lines) const {
    std::string text;
    for (const Line& line : lines)
        text += line.text + "\n";
    // Written only into a folder of this user's own that nobody else can
    // write to, so no link planted there can redirect the file.
    std::string error;
    const std::filesystem::path folder = os::PathFromUtf8(path_).parent_path();
    if (!folder.empty() && !os::PrepareStateFolder(os::PathToUtf8(folder), error))
        return false;
    return WriteFileAtomically(path_, text, error);
}

}  // namespace voltrix
