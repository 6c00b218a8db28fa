#include "cli/file_option_checks.h"

#include <ostream>
#include <string_view>
#include <vector>

#include "base/file_checks.h"
#include "base/file_identity.h"
#include "base/read_file.h"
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
    // Each file an option writes, against the files the run reads or
    // writes otherwise.
    struct Written {
        const char* option;
        const std::string& path;
        const char* writer;  // what would overwrite or grow the other file
    };
    std::vector<Written> written;
    if (command.usesBoard && !options.traceFile.empty())
        written.push_back({"--trace", options.traceFile, "the trace would overwrite it"});
    if (!options.logFile.empty())
        written.push_back({"--log", options.logFile, "the log would grow it"});
    for (std::size_t i = 0; i < written.size(); ++i) {
        const Written& w = written[i];
        const std::string named = std::string(w.option) + " " + w.path;
        if (!file.empty() && SameFile(w.path, file))
            return Refuse(err, kExitUsage,
                          named + " is the " + (output ? "output" : "code") + " file " + file +
                              "; " + w.writer);
        if (IsSocketOrLock(w.path, options.socketFile))
            return Refuse(
                err, kExitUsage,
                named + " is the socket file " + options.socketFile + " or its lock; " + w.writer);
        for (std::size_t j = 0; j < i; ++j)
            if (SameFile(w.path, written[j].path))
                return Refuse(err, kExitUsage,
                              named + " is the " + written[j].option + " file; " + w.writer);
        // A FIFO with no reader would hold the open up for ever, a device
        // takes the lines nowhere. The trace is refused so where it is made.
        if (std::string(w.option) == "--log")
            if (const std::string why = SpecialFileReason(w.path); !why.empty())
                return Refuse(err, kExitFailed, "the log file " + w.path + " is refused: " + why);
    }
    if (!output)
        return -1;
    if (IsSocketOrLock(file, options.socketFile))
        return Refuse(err, kExitUsage,
                      "output file " + file + " is the socket file " + options.socketFile +
                          " or its lock; the read would overwrite it");
    if (std::string why; !UserMayWrite(ResolveLinks(file), why))
        return Refuse(err, kExitFailed, "output file " + file + " is refused: " + why);
    RemoveStaleTemporaries(file);
    return -1;
}

}  // namespace voltrix::cli
