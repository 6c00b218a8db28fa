#include "support/log_lines.h"

#include <algorithm>

namespace voltrix::test {

std::vector<std::string> LogMessagesOf(const std::string& logText) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while ((pos = logText.find("\r\n", pos)) != std::string::npos) {
        pos += 2;
        const std::size_t end = std::min(logText.find("\r\n", pos), logText.size());
        const std::string line = logText.substr(pos, end - pos);
        const std::size_t mark = line.find(">  ");
        lines.push_back(mark == std::string::npos ? line : line.substr(mark + 3));
    }
    return lines;
}

}  // namespace voltrix::test
