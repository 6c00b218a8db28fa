#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace voltrix {
struct TextBox;
}

namespace voltrix::cli {

// Prints the system log's new lines as they are logged, one terminal line
// per entry. Quiet, it holds them back and prints them only if the command
// fails, so that an error never goes unexplained.
class LogEcho {
  public:
    LogEcho(TextBox& log, std::ostream& out, bool quiet, std::function<void()> beforeOutput);
    // From now on: the lines logged before are not printed.
    void Attach();
    // The command ended; quiet and failed, the held lines go to failureOut.
    void End(bool failed, std::ostream& failureOut);

  private:
    void Print(std::ostream& out, const std::string& entries) const;

    TextBox& log_;
    std::ostream& out_;
    bool quiet_;
    std::function<void()> beforeOutput_;
    std::size_t printed_ = 0;
    std::size_t start_ = 0;
};

}  // namespace voltrix::cli
