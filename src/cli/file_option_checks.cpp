#include "cli/file_option_checks.h"

#include <ostream>
#include <string_view>

#include "base/file_checks.h"
#include "base/file_identity.h"
#include "cli/exit_status.h"

namespace voltrix::cli {

namespace {

// The socket file's lock as the board opens it: beside the file the socket
// path leads to, and beside the path as given.
bool IsSocketOrLock(const std::string& path, const std::string& socket) {
    if (socket.empty())
        return false;
    const std::string target = ResolveLinks(socket);
    return SameFile(path, socket) || SameFile(path, target) || SameFile(path, target + ".lock") ||
           SameFile(path, socket + ".lock");
}

int Refuse(std::ostream& err, int status, const std::string& why) {
    err << "voltrix-cli: " << why << "\n";
    return status;
}

}  // namespace

bool ChangesChip(const CommandEntry& command) {
    for (const std::string_view reader : {"read", "blank", "verify", "show", "id", "detect"})
        if (reader == command.name)
            return false;
    return true;
}

int CheckFileOptions(const CommandEntry& command, const GlobalOptions& options,
                     const std::string& file, std::ostream& err) {
    if (options.verify && options.noVerify)
        return Refuse(err, kExitUsage, "--verify and --no-verify contradict each other");
    const bool output = command.file == FileUse::kOut && !file.empty();
    const std::string& trace = options.traceFile;
    if (command.usesBoard && !trace.empty()) {
        if (!file.empty() && SameFile(trace, file))
            return Refuse(err, kExitUsage,
                          "--trace " + trace + " is the " + (output ? "output" : "code") +
                              " file " + file + "; the trace would overwrite it");
        if (IsSocketOrLock(trace, options.socketFile))
            return Refuse(err, kExitUsage,
                          "--trace " + trace + " is the socket file " + options.socketFile +
                              " or its lock; the trace would overwrite it");
    }
    if (!output)
        return -1;
    if (IsSocketOrLock(file, options.socketFile))
        return Refuse(err, kExitUsage,
                      "output file " + file + " is the socket file " + options.socketFile +
                          " or its lock; the read would overwrite it");
    if (std::string why; !UserMayWrite(file, why))
        return Refuse(err, kExitFailed, "output file " + file + " is refused: " + why);
    RemoveStaleTemporaries(file);
    return -1;
}

}  // namespace voltrix::cli
