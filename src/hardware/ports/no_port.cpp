/*
 * Imitates standard ports with nothing plugged in: the last data and control bytes are remembered
 * per slot, while status stays constant. Detector's echo test needs status bits 4..6 to change
 * between two writes, so it cannot succeed here.
 */
#include "hardware/ports/no_port.h"

#include "hardware/ports/standard_ports.h"
#include "hardware/ports/unconnected_port.h"

namespace voltrix::ports {

void NoPort::Out(std::uint16_t port, std::uint8_t value) {
    const int slot = StandardSlotOf(port);
    if (slot < 0)
        return;
    // The low two address bits select the register; a write to status, offset 1, matches neither
    // test and is dropped.
    if ((port & 3u) == 0)
        data_[static_cast<std::size_t>(slot)] = value;
    if ((port & 3u) == 2)
        control_[static_cast<std::size_t>(slot)] = value;
}

std::uint8_t NoPort::In(std::uint16_t port) {
    const int slot = StandardSlotOf(port);
    if (slot < 0)
        return 0xFF;
    switch (port & 3u) {
        case 0:
            return data_[static_cast<std::size_t>(slot)];
        case 1:
            return kUnconnectedStatus;
        default:
            return UnconnectedControl(control_[static_cast<std::size_t>(slot)]);
    }
}

}  // namespace voltrix::ports
