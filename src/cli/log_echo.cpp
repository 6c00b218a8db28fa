#include "cli/log_echo.h"

#include <ostream>
#include <utility>

#include "app/controls.h"

namespace voltrix::cli {

LogEcho::LogEcho(TextBox& log, std::ostream& out, bool quiet, std::function<void()> beforeOutput)
    : log_(log), out_(out), quiet_(quiet), beforeOutput_(std::move(beforeOutput)) {}

void LogEcho::Attach() {
    printed_ = start_ = log_.Text().size();
    auto previous = log_.Change;
    log_.Change = [this, previous] {
        if (previous)
            previous();
        // The log only grows, except when start-up empties it.
        const std::string& text = log_.Text();
        if (text.size() < printed_)
            printed_ = start_ = 0;
        if (!quiet_)
            Print(out_, text.substr(printed_));
        printed_ = text.size();
    };
}

void LogEcho::End(bool failed, std::ostream& failureOut) {
    const std::string& text = log_.Text();
    if (quiet_ && failed && start_ < text.size())
        Print(failureOut, text.substr(start_));
}

// Each entry is CR LF + line.
void LogEcho::Print(std::ostream& out, const std::string& entries) const {
    if (entries.empty())
        return;
    if (beforeOutput_)
        beforeOutput_();
    std::size_t pos = 0;
    while (pos < entries.size()) {
        if (entries.compare(pos, 2, "\r\n") == 0) {
            if (pos != 0)
                out << "\n";
            pos += 2;
            continue;
        }
        out << entries[pos++];
    }
    out << "\n" << std::flush;
}

}  // namespace voltrix::cli
