#pragma once

#include <string>

namespace voltrix {

// Where a front end finds its files and keeps the port/model file.
struct ProgramFolders {
    // The help file and the sounds: share/voltrix beside an installed bin
    // folder, else the executable's own folder (a build tree).
    std::string data;
    // The port/model file: the executable's folder in a writable build tree,
    // else (installed, under Program Files, or a folder the user cannot
    // write) the user's config folder: $XDG_CONFIG_HOME/voltrix, default
    // ~/.config/voltrix (%APPDATA%\voltrix on Windows).
    std::string portModel;
    // Both named by VOLTRIX_PROGRAM_DIR for this run.
    bool named = false;
};

// The folders for the executable in executableDir. VOLTRIX_PROGRAM_DIR, when
// set, names one folder for both (a program folder of its own, as tests use).
ProgramFolders FindProgramFolders(const std::string& executableDir);

// The folder of the running executable (argv0's when the system does not
// say).
std::string ExecutableDirectory(const char* argv0);

// Makes sure the port/model folder exists, so the file can be written there;
// a folder made here is private to the user.
void PreparePortModelFolder(const ProgramFolders& folders);

}  // namespace voltrix
