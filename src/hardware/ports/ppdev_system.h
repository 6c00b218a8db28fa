#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voltrix::ports {

// The ppdev register and claim requests the port backend uses.
enum class PpdevRequest {
    kExclusive,     // PPEXCL, before the first claim
    kClaim,         // PPCLAIM
    kRelease,       // PPRELEASE
    kWriteData,     // PPWDATA
    kReadData,      // PPRDATA
    kReadStatus,    // PPRSTATUS
    kWriteControl,  // PPWCONTROL
    kReadControl,   // PPRCONTROL (the kernel's soft copy)
};

// The file-system and device calls of the ppdev backend, so tests can use a
// fake /proc and /sys tree and a fake device. Every path is absolute as the
// system names it ("/dev/parport0"); Linux resolves it under a root folder.
class PpdevSystem {
  public:
    virtual ~PpdevSystem() = default;
    virtual std::optional<std::string> ReadText(const std::string& path) const = 0;
    virtual std::vector<std::string> ListDirectory(const std::string& path) const = 0;
    virtual bool Exists(const std::string& path) const = 0;
    // A descriptor, or -errno.
    virtual int Open(const std::string& device) = 0;
    // 0, or -errno. value is read for writes and filled for reads.
    virtual int Request(int fd, PpdevRequest request, std::uint8_t& value) = 0;
    virtual void Close(int fd) = 0;
};

// The real calls; root ("" on a live system) prefixes every path.
class LinuxPpdevSystem : public PpdevSystem {
  public:
    explicit LinuxPpdevSystem(std::string root = "") : root_(std::move(root)) {}

    std::optional<std::string> ReadText(const std::string& path) const override;
    std::vector<std::string> ListDirectory(const std::string& path) const override;
    bool Exists(const std::string& path) const override;
    int Open(const std::string& device) override;
    int Request(int fd, PpdevRequest request, std::uint8_t& value) override;
    void Close(int fd) override;

  private:
    std::string root_;
};

}  // namespace voltrix::ports
