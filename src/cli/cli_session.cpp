#include "cli/cli_session.h"

#include "base/device_descriptor.h"

namespace voltrix::cli {

std::string CliSession::DeviceName() const {
    const std::string part(PartNumber(Descriptor(api.Selection().device)));
    return part.empty() ? "the device" : part;
}

std::string CliSession::FileText() const {
    return fileName;
}

double CliSession::ElapsedSeconds() const {
    return static_cast<double>(platform.MonotonicNs() - startNs) / 1e9;
}

}  // namespace voltrix::cli
