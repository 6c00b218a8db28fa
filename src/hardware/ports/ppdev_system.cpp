#include "hardware/ports/ppdev_system.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(__linux__)
#include <linux/parport.h>
#include <linux/ppdev.h>
#endif

namespace voltrix::ports {

std::optional<std::string> LinuxPpdevSystem::ReadText(const std::string& path) const {
    std::ifstream in(root_ + path);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LinuxPpdevSystem::ListDirectory(const std::string& path) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_ + path, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool LinuxPpdevSystem::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::exists(root_ + path, ec);
}

int LinuxPpdevSystem::Open(const std::string& device) {
    const int fd = ::open((root_ + device).c_str(), O_RDWR | O_CLOEXEC);
    return fd < 0 ? -errno : fd;
}

int LinuxPpdevSystem::Request(int fd, PpdevRequest request, std::uint8_t& value) {
#if defined(__linux__)
    unsigned char byte = value;
    int rc = -1;
    switch (request) {
        case PpdevRequest::kExclusive:
            rc = ::ioctl(fd, PPEXCL);
            break;
        case PpdevRequest::kClaim:
            rc = ::ioctl(fd, PPCLAIM);
            break;
        case PpdevRequest::kRelease:
            rc = ::ioctl(fd, PPRELEASE);
            break;
        case PpdevRequest::kWriteData:
            rc = ::ioctl(fd, PPWDATA, &byte);
            break;
        case PpdevRequest::kReadData:
            rc = ::ioctl(fd, PPRDATA, &byte);
            break;
        case PpdevRequest::kReadStatus:
            rc = ::ioctl(fd, PPRSTATUS, &byte);
            break;
        case PpdevRequest::kWriteControl:
            rc = ::ioctl(fd, PPWCONTROL, &byte);
            break;
        case PpdevRequest::kReadControl:
            rc = ::ioctl(fd, PPRCONTROL, &byte);
            break;
    }
    if (rc < 0)
        return -errno;
    value = byte;
    return 0;
#else
    (void)fd;
    (void)request;
    (void)value;
    return -ENOSYS;
#endif
}

void LinuxPpdevSystem::Close(int fd) {
    ::close(fd);
}

}  // namespace voltrix::ports
