#include "base/file_checks.h"

#include <filesystem>
#include <system_error>

#include "base/atomic_file.h"
#include "base/file_identity.h"
#include "base/os/os_paths.h"

namespace voltrix {

namespace {

namespace fs = std::filesystem;

// When this run started: a temporary written since may belong to another
// run that is saving right now.
const fs::file_time_type kRunStart = fs::file_time_type::clock::now();

// Far more links than any real chain; a loop ends here.
constexpr int kMaxLinks = 40;

}  // namespace

std::string ResolveLinks(const std::string& path) {
    fs::path current = os::PathFromUtf8(path);
    std::error_code ec;
    for (int i = 0; i < kMaxLinks && fs::is_symlink(fs::symlink_status(current, ec)); ++i) {
        const fs::path target = fs::read_symlink(current, ec);
        if (ec)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return os::PathToUtf8(current.lexically_normal());
}

bool SameFile(const std::string& a, const std::string& b) {
    const auto first = IdentityOf(a);
    const auto second = IdentityOf(b);
    if (first && second)
        return *first == *second;
    if (first || second)
        return false;
    std::error_code ec;
    const fs::path x =
        fs::weakly_canonical(fs::absolute(os::PathFromUtf8(ResolveLinks(a)), ec), ec);
    const fs::path y =
        fs::weakly_canonical(fs::absolute(os::PathFromUtf8(ResolveLinks(b)), ec), ec);
    return x == y;
}

void RemoveStaleTemporaries(const std::string& path) {
    const fs::path target = os::PathFromUtf8(ResolveLinks(path));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& candidate = it->path();
        if (!IsTemporaryNameFor(target, candidate.filename()))
            continue;
        std::error_code fileEc;
        if (!fs::is_regular_file(fs::symlink_status(candidate, fileEc)))
            continue;
        const std::string name = os::PathToUtf8(candidate);
        if (!OwnedByUser(name))
            continue;
        const auto written = fs::last_write_time(candidate, fileEc);
        if (!fileEc && written < kRunStart)
            fs::remove(candidate, fileEc);
    }
}

}  // namespace voltrix
