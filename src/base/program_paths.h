#pragma once

#include <string>

namespace voltrix {

// Where the program finds its own files.
class ProgramPaths {
  public:
    virtual ~ProgramPaths() = default;

    // Folder holding the program's executable (sounds, help, port/model file).
    virtual std::string ProgramDirectory() = 0;
    // Folder of the port/model file: the program's folder, unless the front
    // end keeps it elsewhere (the virtual board keeps its own, so that trying
    // the program on it never changes what a real board's start-up reads).
    virtual std::string PortModelFolder() { return ProgramDirectory(); }
};

}  // namespace voltrix
