#include "front/name_match.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace voltrix {

namespace {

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

std::string NormalizedName(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> NameWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty())
                words.push_back(NormalizedName(word));
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

std::vector<int> EntriesHolding(const std::vector<std::string>& entries, const std::string& text) {
    const std::string want = NormalizedName(text);
    std::vector<int> found;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (NormalizedName(entries[i]).find(want) != std::string::npos)
            found.push_back(static_cast<int>(i));
    return found;
}

int MatchName(const std::vector<std::string>& entries, const std::string& text) {
    const std::string want = NormalizedName(text);
    if (want.empty())
        return -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (NormalizedName(entries[i]) == want)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (const auto& word : NameWords(entries[i]))
            if (word == want)
                return static_cast<int>(i);
    return -1;
}

std::vector<std::string> ClosestNames(const std::vector<std::string>& entries,
                                      const std::string& text, std::size_t count) {
    const std::string want = NormalizedName(text);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const auto& entry : entries) {
        std::size_t best = Distance(want, NormalizedName(entry));
        for (const auto& word : NameWords(entry))
            best = std::min(best, Distance(want, word));
        std::string name = entry;
        name.erase(name.find_last_not_of(' ') + 1);
        scored.emplace_back(best, name);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> closest;
    for (std::size_t i = 0; i < scored.size() && i < count; ++i)
        closest.push_back(scored[i].second);
    return closest;
}

}  // namespace voltrix
