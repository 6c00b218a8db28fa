#pragma once

#include <iosfwd>
#include <string>

namespace voltrix::cli {

// `-` as a command's FILE: the program's file commands work on paths, so
// standard input is first copied into a file of a private temporary folder,
// and a file saved there is then copied to standard output. The folder goes
// with this object.
class StdioFile {
  public:
    StdioFile() = default;
    StdioFile(const StdioFile&) = delete;
    StdioFile& operator=(const StdioFile&) = delete;
    ~StdioFile();

    // Standard input, up to kMaxInputBytes, into the file. False with error
    // set when the folder cannot be made or the input is too long.
    bool ReadInput(std::istream& in, std::string& error);
    // A path for the command to save into.
    bool PrepareOutput(std::string& error);
    // The saved file to standard output.
    bool WriteOutput(std::ostream& out, std::string& error) const;

    const std::string& Path() const { return path_; }

    // More than any code file the buffers can hold, in any format.
    static constexpr std::size_t kMaxInputBytes = 16u << 20;

  private:
    bool MakeFolder(std::string& error);

    std::string folder_;
    std::string path_;
};

}  // namespace voltrix::cli
