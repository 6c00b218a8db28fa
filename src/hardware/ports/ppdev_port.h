#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "hardware/port_io.h"
#include "hardware/ports/ppdev_system.h"

namespace voltrix::ports {

// The board through Linux ppdev. Each of the three standard bases the program
// uses is served by the /dev/parportN at that base; a device given by name
// serves its own base, or 378h when its base is not a standard one (PCIe
// cards sit elsewhere). A device is opened, made exclusive and claimed on
// its first access and released when the port is destroyed. Bases without a
// device read as unconnected ports.
class PpdevPort : public PortIo {
  public:
    explicit PpdevPort(std::unique_ptr<PpdevSystem> system, std::string device = "");
    ~PpdevPort() override;
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    void Out(std::uint16_t port, std::uint8_t value) override;
    std::uint8_t In(std::uint16_t port) override;
    std::string AccessProblem() const override {
        return setupProblem_.empty() ? problem_ : setupProblem_;
    }
    void RetryAccess() override;

    // The device serving a standard base, "" for none.
    std::string DeviceAt(std::uint16_t base) const;
    // Sentences for a failed open or claim of a device.
    static std::string OpenProblem(const std::string& device, int error);
    static std::string ClaimProblem(const std::string& device, int error);

  private:
    struct Slot {
        std::string device;
        int fd = -1;
        bool tried = false;
        bool claimed = false;
        std::uint8_t data = 0;
        std::uint8_t control = 0;
    };

    bool Ready(Slot& slot);
    void Note(std::string problem);

    std::unique_ptr<PpdevSystem> system_;
    std::array<Slot, 3> slots_;
    std::string setupProblem_;  // no device at all: retrying cannot help
    std::string problem_;       // the first failed open or claim since the last retry
};

}  // namespace voltrix::ports
