#pragma once

#include <string>

namespace voltrix::test {

// Gives the running test or benchmark process folders of its own: a fresh
// private folder with home/, config/, cache/, runtime/, program/ and work/
// in it. HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and
// VOLTRIX_PROGRAM_DIR point into it and the working folder becomes work/,
// so nothing a test runs (the program, the CLI it starts, Qt) can reach the
// user's own ~/.config/voltrix, ~/.cache/voltrix or the build folder. The
// folder is removed when the process exits. Returns its path.
std::string UseOwnFolders();

}  // namespace voltrix::test
