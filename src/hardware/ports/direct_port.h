#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hardware/port_io.h"

namespace voltrix::ports {

// Direct port I/O (ioperm, inb, outb) on x86 Linux. Needs root or
// CAP_SYS_RAWIO and a kernel without lockdown; elsewhere it reports that
// direct access is not available. Only used when chosen explicitly.
class DirectPort : public PortIo {
  public:
    DirectPort();

    void Out(std::uint16_t port, std::uint8_t value) override;
    std::uint8_t In(std::uint16_t port) override;
    std::string AccessProblem() const override { return problem_; }

  private:
    bool Ready(int slot);

    std::array<bool, 3> tried_{};
    std::array<bool, 3> granted_{};
    std::string problem_;
};

}  // namespace voltrix::ports
