#include "front/help_file.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace voltrix {

namespace fs = std::filesystem;

std::string FindHelpFile(const std::string& programDirectory, const std::string& helpFile) {
    const fs::path given(helpFile);
    fs::path html = given;
    html.replace_extension(".html");
    std::vector<fs::path> candidates;
    if (given.has_parent_path())
        candidates.push_back(html);
    candidates.push_back(fs::path(programDirectory) / html.filename());
    std::error_code ec;
    for (const fs::path& p : candidates)
        if (fs::is_regular_file(p, ec))
            return p.string();
    return {};
}

std::string HelpFileMissingText(const std::string& programDirectory, const std::string& helpFile) {
    return "The help file " + fs::path(helpFile).replace_extension(".html").filename().string() +
           " was not found in " + programDirectory + ".";
}

}  // namespace voltrix
