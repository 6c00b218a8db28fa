#include "cli/page_text.h"

namespace voltrix::cli {

bool ParsePage(const std::string& text, int& page) {
    if (text.empty() || text.size() > 9)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    page = std::stoi(text);
    return true;
}

std::string PageLines(const std::string& text) {
    std::string printed;
    printed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            printed += '\n';
            ++i;
        } else {
            printed += text[i];
        }
    }
    return printed;
}

}  // namespace voltrix::cli
