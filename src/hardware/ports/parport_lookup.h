#pragma once

#include <string>
#include <vector>

#include "hardware/ports/ppdev_system.h"

namespace voltrix::ports {

// A parallel port the kernel knows: its ppdev device and I/O base address.
struct ParportDevice {
    std::string device;  // "/dev/parport0"
    int base = -1;       // -1 when no base address could be read
};

// The kernel's parallel ports, from /proc/sys/dev/parport/parportN/base-addr
// (two decimal numbers, the first the base) and, for ports that only sysfs
// lists, /sys/class/parport/parportN/device/resources ("io 0x378-0x37f").
// parportN pairs with /dev/parportN. Sorted by N.
std::vector<ParportDevice> FindParports(const PpdevSystem& system);

// The device whose base is the given one, or "".
std::string DeviceAtBase(const std::vector<ParportDevice>& ports, int base);

}  // namespace voltrix::ports
