#include "front/recent_files.h"

#include <algorithm>

#include "base/settings.h"

namespace voltrix {

namespace {

constexpr const char* kSection = "RecentFiles";

std::string Key(int index) {
    return "File" + std::to_string(index + 1);
}

}  // namespace

void RecentFiles::Load() {
    paths_.clear();
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const std::string path = settings_.GetSetting(kSection, Key(i)).value_or("");
        if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
            paths_.push_back(path);
    }
}

void RecentFiles::Add(const std::string& path) {
    if (path.empty() || (!paths_.empty() && paths_.front() == path))
        return;
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kMaxRecentFiles)
        paths_.resize(kMaxRecentFiles);
    Store();
}

void RecentFiles::Remove(const std::string& path) {
    const auto it = std::find(paths_.begin(), paths_.end(), path);
    if (it == paths_.end())
        return;
    paths_.erase(it);
    Store();
}

void RecentFiles::Store() {
    // Every slot is written, so an entry that fell off the end or was
    // removed does not come back from the store.
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        settings_.SaveSetting(kSection, Key(i), at < paths_.size() ? paths_[at] : "");
    }
}

}  // namespace voltrix
