#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace voltrix {
class CommandApi;
}

namespace voltrix::cli {

// The system log's new lines as they are logged, one line per entry, just
// as the window writes them: echoed (-v), written to a file (--log), and
// kept so that a failed quiet run can show its last few.
class LogEcho {
  public:
    LogEcho(CommandApi& api, std::function<void()> beforeOutput);
    void EchoTo(std::ostream* out) { echo_ = out; }
    void WriteTo(std::ostream* file) { file_ = file; }
    // A private file standing in for a standard stream is named as the
    // stream, never by its temporary path.
    void AliasPath(std::string path, std::string alias);
    // From now on: the lines logged before are not printed.
    void Attach();
    // The last count lines logged since Attach.
    std::vector<std::string> LastLines(std::size_t count) const;
    // Why a line did not reach the file (a full disk, the file-size
    // limit); "" while every line did. The first failure is kept.
    const std::string& FileProblem() const { return fileProblem_; }

  private:
    void Take(const std::string& entries);

    CommandApi& api_;
    std::function<void()> beforeOutput_;
    std::ostream* echo_ = nullptr;
    std::ostream* file_ = nullptr;
    std::string path_;
    std::string alias_;
    std::size_t printed_ = 0;
    std::vector<std::string> lines_;
    std::string fileProblem_;
};

}  // namespace voltrix::cli
