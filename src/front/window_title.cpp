#include "front/window_title.h"

namespace voltrix {

namespace {

// The last part of a path; on Windows a backslash ends a folder too.
std::string BaseName(const std::string& path) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.find_last_of('/');
#endif
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string MainWindowTitle(const std::string& caption, const std::string& codeFile,
                            bool modified) {
    std::string title = caption;
    const std::string name = BaseName(codeFile);
    if (!name.empty())
        title = name + " - " + title;
    if (modified)
        title = "* " + title;
    return title;
}

}  // namespace voltrix
