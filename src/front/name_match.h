#pragma once

#include <string>
#include <vector>

namespace voltrix {

// How both front ends match a name the user typed against a list of names
// (devices in the catalog, chips of the virtual board, commands): blanks and
// case do not count, and a part number alone (any one word of an entry, such
// as 27C256 in "Eprom 27C256") names its entry.

// The text without blanks, in upper case.
std::string NormalizedName(const std::string& text);

// The words of text, each normalized.
std::vector<std::string> NameWords(const std::string& text);

// Index of the entry that text names: a whole entry first, then a part
// number. -1 when none does.
int MatchName(const std::vector<std::string>& entries, const std::string& text);

// Indices of the entries that hold the typed text somewhere, blanks and
// case not counting (the device list's search field); every entry for an
// empty text.
std::vector<int> EntriesHolding(const std::vector<std::string>& entries, const std::string& text);

// Up to count entries closest to text by edit distance, nearest first
// (whole entries and their words both count). Trailing blanks are dropped.
std::vector<std::string> ClosestNames(const std::vector<std::string>& entries,
                                      const std::string& text, std::size_t count = 3);

}  // namespace voltrix
