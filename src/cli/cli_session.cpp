#include "cli/cli_session.h"

#include <algorithm>

#include "base/device_descriptor.h"

namespace voltrix::cli {

std::string CliSession::DeviceName() const {
    // "Eprom 27C256", "Eeprom 24C16 Serial (8 pins)": the part number is the
    // row's first word with a digit, the name a user types.
    const std::string row(Descriptor(api.Selection().device).name);
    std::size_t start = 0;
    while (start < row.size()) {
        const std::size_t end = std::min(row.find(' ', start), row.size());
        const std::string word = row.substr(start, end - start);
        if (word.find_first_of("0123456789") != std::string::npos)
            return word;
        start = end + 1;
    }
    return row.empty() ? "the device" : row;
}

std::string CliSession::FileText() const {
    return fileName;
}

double CliSession::ElapsedSeconds() const {
    return static_cast<double>(platform.MonotonicNs() - startNs) / 1e9;
}

}  // namespace voltrix::cli
