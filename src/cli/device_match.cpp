#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "devices/catalog.h"
#include "front/name_match.h"

namespace voltrix::cli {

namespace {

// Catalog name without "N/A - ".
std::string Bare(const std::string& entry) {
    const std::string prefix = kNotAvailablePrefix;
    return entry.rfind(prefix, 0) == 0 ? entry.substr(prefix.size()) : entry;
}

}  // namespace

int FindDevice(const std::vector<std::string>& list, const std::string& device,
               std::vector<std::string>& closest) {
    std::vector<std::string> names;
    names.reserve(list.size());
    for (const auto& entry : list)
        names.push_back(Bare(entry));
    const int index = MatchName(names, device);
    if (index < 0)
        closest = ClosestNames(names, device);
    return index;
}

}  // namespace voltrix::cli
