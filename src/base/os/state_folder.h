#pragma once

#include <string>

namespace voltrix::os {

enum class StateKind { Config, Cache };

// The program's own folder of that kind among the user's folders:
// $XDG_CONFIG_HOME/voltrix, else $HOME/.config/voltrix (Config), and
// $XDG_CACHE_HOME/voltrix, else $HOME/.cache/voltrix (Cache). A relative
// XDG value is ignored, as the XDG rules say. "" when neither variable
// gives a folder: the program then never falls back to a shared, guessable
// place such as /tmp or the working folder. On Windows both kinds are
// %APPDATA%\voltrix.
std::string UserStateFolder(StateKind kind);

// Creates folder (parents included, new ones mode 0700) and checks that it
// can safely hold state: a real folder, not a symlink, owned by this user
// and writable by nobody else, so no other user can have planted a file or
// a link in it (on Windows, where the profile's folders carry the user's
// own access rights: a real folder, not a link). false with error set
// otherwise.
bool PrepareStateFolder(const std::string& folder, std::string& error);

// A new folder only this user can enter (mode 0700) under the system's
// temporary folder, with an unguessable name; "" with error set when none
// can be made. For state that lasts one run.
std::string MakePrivateFolder(std::string& error);

}  // namespace voltrix::os
