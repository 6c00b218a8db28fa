#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voltrix {

// The text side of a setup file: its keys, its lines and its values. Kept
// apart from the controls so that any file content can be checked here
// without a window.

// What a key's value is restored into; decides how the value is read.
enum class SetupValueKind { Name, Text, Decimal, Boolean };

struct SetupKey {
    const char* text;  // the key exactly as written, final blank included
    SetupValueKind kind;
};

// The keys in the order they are written. The first 19 are in every file;
// the last, the fast sequences, only in a file saved with them chosen, so
// a file without it (every older one) restores the exact sequences.
inline constexpr int kSetupKeyCount = 20;
inline constexpr int kSetupKeysAlwaysWritten = 19;
extern const SetupKey kSetupKeys[kSetupKeyCount];

// Splits a file into its lines. CR LF is what the program writes; a lone CR
// or LF also ends a line so that files edited elsewhere read the same. A
// final line break does not start another line.
std::vector<std::string_view> SplitSetupLines(std::string_view text);

// The index into kSetupKeys of the key the line starts with (compared
// exactly, case-sensitive), never the name key; -1 when none matches.
int MatchSetupKey(std::string_view line);

// A decimal value: blanks ignored, read up to the first character that
// cannot belong to a number (no digits give 0), rounded half to even.
// nullopt only when the result does not fit 32 bits.
std::optional<std::int32_t> SetupDecimal(std::string_view value);

// True or False in any letter case, or a number (0 is false) that makes up
// the whole value apart from blanks; nullopt for anything else.
std::optional<bool> SetupBoolean(std::string_view value);

// The menu caption a slot file's first line gives: the text after
// "SetupName = ", empty when the line is shorter than that.
std::string SetupCaption(std::string_view firstLine);

}  // namespace voltrix
