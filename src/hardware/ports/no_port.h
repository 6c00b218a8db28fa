#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hardware/port_io.h"

namespace voltrix::ports {

// No port access: writes are lost and reads give what a PC port with nothing
// attached gives, so the program finds no board. AccessProblem() says why.
class NoPort : public PortIo {
  public:
    explicit NoPort(std::string reason) : reason_(std::move(reason)) {}

    void Out(std::uint16_t port, std::uint8_t value) override;
    std::uint8_t In(std::uint16_t port) override;
    std::string AccessProblem() const override { return reason_; }

  private:
    std::string reason_;
    std::array<std::uint8_t, 3> data_{};
    std::array<std::uint8_t, 3> control_{};
};

}  // namespace voltrix::ports
