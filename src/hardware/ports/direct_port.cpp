/*
 * Reaches the parallel port registers with the CPU's own I/O instructions, in builds for x86
 * Linux. An access is first mapped to one of the standard port slots, then Ready obtains the
 * kernel's permission for that slot, and only then is the register touched. In other builds no
 * slot ever becomes ready, so writes are dropped and reads return fixed values.
 */
#include "hardware/ports/direct_port.h"

#include <cerrno>
#include <cstring>

#include "hardware/ports/standard_ports.h"
#include "hardware/ports/unconnected_port.h"

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define VOLTRIX_DIRECT_IO 1
#endif

namespace voltrix::ports {

DirectPort::DirectPort() {
#ifndef VOLTRIX_DIRECT_IO
    problem_ = "Direct port access is not available on this system; use the ppdev board setting.";
#endif
}

bool DirectPort::Ready(int slot) {
#ifdef VOLTRIX_DIRECT_IO
    const auto i = static_cast<std::size_t>(slot);
    // The kernel is asked once per slot; a refusal is remembered too, so later accesses return at
    // once.
    if (granted_[i] || tried_[i])
        return granted_[i];
    tried_[i] = true;
    // Three addresses from the base cover data, status and control, for example 378h to 37Ah.
    if (::ioperm(kStandardBases[i], 3, 1) == 0) {
        granted_[i] = true;
        return true;
    }
    // The first refusal's text is kept when further slots fail as well.
    if (problem_.empty())
        problem_ = std::string("Cannot get direct access to the parallel ports: ") +
                   std::strerror(errno) +
                   ". Direct I/O needs root or CAP_SYS_RAWIO and no kernel lockdown; use the "
                   "ppdev board setting instead.";
    return false;
#else
    (void)slot;
    return false;
#endif
}

void DirectPort::Out(std::uint16_t port, std::uint8_t value) {
    const int slot = StandardSlotOf(port);
    if (slot < 0 || !Ready(slot))
        return;
#ifdef VOLTRIX_DIRECT_IO
    ::outb(value, port);
#else
    (void)value;
#endif
}

std::uint8_t DirectPort::In(std::uint16_t port) {
    const int slot = StandardSlotOf(port);
    if (slot < 0)
        return 0xFF;
    // The offset within the port picks the idle value: 379h & 3 is 1, the status register, so it
    // gets the unconnected pattern, while data and control read FFh.
    if (!Ready(slot))
        return (port & 3u) == 1 ? kUnconnectedStatus : 0xFF;
#ifdef VOLTRIX_DIRECT_IO
    return ::inb(port);
#else
    return 0xFF;
#endif
}

}  // namespace voltrix::ports
