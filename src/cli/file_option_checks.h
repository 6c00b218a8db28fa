#pragma once

#include <iosfwd>
#include <string>

#include "cli/cli_session.h"

namespace voltrix::cli {

// The checks of the files a run names against each other, made before the
// board is opened, so that no output of the run lands on one of its inputs:
//  - the trace file and the log file must not be the code file, the socket
//    file or its lock (nor read's output), nor each other;
//  - the log file must not be a FIFO or a device;
//  - read's output must not be the socket file or its lock;
//  - read's output, when it exists, must be a file the user could write;
//  - --verify and --no-verify exclude each other.
// Files are compared by what they are (device and inode, links followed),
// not by how they are named. file is the command's FILE ("" for none).
// Returns -1 when all is well, else the exit status, after printing why on
// err. Leftover temporaries of killed runs beside read's output go.
int CheckFileOptions(const CommandEntry& command, const GlobalOptions& options,
                     const std::string& file, std::ostream& err);

// Whether the command may change the chip in the virtual socket; the
// others share the socket file's lock.
bool ChangesChip(const CommandEntry& command);

}  // namespace voltrix::cli
