#pragma once

#include <string>

namespace voltrix {

// The main window's title bar: the code file's own name (without its
// folder) before the window's caption, and a star in front while the
// buffer holds edits that are not saved. With no file, the caption alone.
std::string MainWindowTitle(const std::string& caption, const std::string& codeFile, bool modified);

}  // namespace voltrix
