#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace voltrix::os {

// Every path the program holds is UTF-8 text. These turn it into the
// system's own path type and back: on Windows through the wide-character
// API, so names outside the ANSI code page survive; on POSIX unchanged.
std::filesystem::path PathFromUtf8(const std::string& text);
std::string PathToUtf8(const std::filesystem::path& path);

// std::fopen of a UTF-8 path.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Full path of the running executable, "" when the system does not say.
std::string ExecutablePath();

// The folder under which the program keeps its per-user folder of that
// kind ("" when the user has none): on POSIX $XDG_CONFIG_HOME or
// $HOME/.config for settings and $XDG_CACHE_HOME or $HOME/.cache for state;
// on Windows %APPDATA% for both.
enum class UserFolder { Settings, State };
std::string UserFolderBase(UserFolder kind);

// A new, empty folder of this user's under the system's temporary folder,
// named prefix plus random letters; "" when none can be made.
std::string MakeTemporaryFolder(const std::string& prefix);

// Whether the file system takes names without regard to case (Windows),
// so that an upper-cased path still names the same file.
bool PathsIgnoreCase();

// Whether nothing stands at path (a FIFO or a device counts as something).
bool PathMissing(const std::string& path);

// Whether this user may make files in folder.
bool CanWriteInFolder(const std::string& folder);

// Whether folder lies in the system's folder for installed programs
// (%ProgramFiles% and its 32-bit twin on Windows; none on POSIX), where a
// program keeps no state even when the user may write there.
bool InSystemProgramFolder(const std::string& folder);

// The value of an environment variable as UTF-8, "" when unset.
std::string EnvironmentValue(const char* name);

}  // namespace voltrix::os
