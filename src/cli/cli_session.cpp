#include "cli/cli_session.h"

#include "app/program.h"
#include "devices/device_descriptor.h"

namespace voltrix::cli {

std::string CliSession::DeviceName() const {
    std::string name(Descriptor(program.s.Device).name);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    // "Eprom 27C256" is the row; the part number is what a user types.
    if (const std::size_t space = name.rfind(' '); space != std::string::npos)
        name.erase(0, space + 1);
    return name.empty() ? "the device" : name;
}

std::string CliSession::FileText() const {
    return fileName;
}

double CliSession::ElapsedSeconds() const {
    return static_cast<double>(platform.MonotonicNs() - startNs) / 1e9;
}

}  // namespace voltrix::cli
