#pragma once

#include <cstdint>
#include <string>

namespace voltrix {

// Raw access to PC parallel-port registers: base+0 data, base+1 status,
// base+2 control, with the register semantics of the PC port itself.
class PortIo {
  public:
    virtual ~PortIo() = default;
    virtual void Out(std::uint16_t port, std::uint8_t value) = 0;
    virtual std::uint8_t In(std::uint16_t port) = 0;
    // One sentence saying why the ports cannot be reached, or "" when they can.
    virtual std::string AccessProblem() const { return {}; }
    // Forgets a failed attempt to reach the ports (a device that would not
    // open or be claimed), so the next access tries again: the operator may
    // have fixed it since. The port search calls it before it probes.
    virtual void RetryAccess() {}
};

}  // namespace voltrix
