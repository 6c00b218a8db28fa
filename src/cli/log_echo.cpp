#include "cli/log_echo.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <utility>

#include "app/command_api.h"

namespace voltrix::cli {

LogEcho::LogEcho(CommandApi& api, std::function<void()> beforeOutput)
    : api_(api), beforeOutput_(std::move(beforeOutput)) {}

void LogEcho::AliasPath(std::string path, std::string alias) {
    path_ = std::move(path);
    alias_ = std::move(alias);
}

void LogEcho::Attach() {
    printed_ = api_.LogText().size();
    api_.WatchLog([this] {
        // The log only grows, except when start-up empties it.
        const std::string& text = api_.LogText();
        if (text.size() < printed_)
            printed_ = 0;
        Take(text.substr(printed_));
        printed_ = text.size();
    });
}

std::vector<std::string> LogEcho::LastLines(std::size_t count) const {
    const std::size_t from = lines_.size() > count ? lines_.size() - count : 0;
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

// Each entry is CR LF + line.
void LogEcho::Take(const std::string& entries) {
    if (entries.empty())
        return;
    std::size_t pos = entries.compare(0, 2, "\r\n") == 0 ? 2 : 0;
    while (pos <= entries.size()) {
        std::size_t end = entries.find("\r\n", pos);
        if (end == std::string::npos)
            end = entries.size();
        std::string line = entries.substr(pos, end - pos);
        if (!path_.empty())
            for (std::size_t at = line.find(path_); at != std::string::npos;
                 at = line.find(path_, at + alias_.size()))
                line.replace(at, path_.size(), alias_);
        if (echo_) {
            if (beforeOutput_)
                beforeOutput_();
            *echo_ << line << "\n" << std::flush;
        }
        if (file_ && fileProblem_.empty()) {
            errno = 0;
            *file_ << line << "\n" << std::flush;
            if (!*file_)
                fileProblem_ = errno != 0 ? std::strerror(errno) : "write error";
        }
        lines_.push_back(std::move(line));
        pos = end + 2;
    }
}

}  // namespace voltrix::cli
