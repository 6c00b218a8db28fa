#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace voltrix::cli {

namespace {

std::string Normalize(std::string s) {
    std::string out;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Catalog name without "N/A - " and padding.
std::string Bare(const std::string& entry) {
    std::string s = entry;
    if (s.rfind("N/A - ", 0) == 0)
        s = s.substr(6);
    return s;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::string w;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!w.empty())
                words.push_back(Normalize(w));
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty())
        words.push_back(Normalize(w));
    return words;
}

std::size_t Distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min(
                {prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0u : 1u)});
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

}  // namespace

int FindDevice(const std::vector<std::string>& list, const std::string& device,
               std::vector<std::string>& closest) {
    const std::string want = Normalize(device);
    if (want.empty())
        return -1;
    // Whole name first, then a part number (any word of the name, e.g. 27C256).
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Normalize(Bare(list[i])) == want)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (const auto& w : Words(Bare(list[i])))
            if (w == want)
                return static_cast<int>(i);
    }
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const auto& entry : list) {
        std::size_t best = Distance(want, Normalize(Bare(entry)));
        for (const auto& w : Words(Bare(entry)))
            best = std::min(best, Distance(want, w));
        scored.emplace_back(best, Bare(entry));
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    closest.clear();
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i) {
        std::string name = scored[i].second;
        name.erase(name.find_last_not_of(' ') + 1);
        closest.push_back(name);
    }
    return -1;
}

}  // namespace voltrix::cli
