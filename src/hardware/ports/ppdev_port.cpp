#include "hardware/ports/ppdev_port.h"

#include <cerrno>
#include <cstring>

#include "hardware/ports/parport_lookup.h"
#include "hardware/ports/standard_ports.h"
#include "hardware/ports/unconnected_port.h"

namespace voltrix::ports {

namespace {

std::string Hex(int value) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value > 0);
    return text;
}

}  // namespace

PpdevPort::PpdevPort(std::unique_ptr<PpdevSystem> system, std::string device)
    : system_(std::move(system)) {
    const auto ports = FindParports(*system_);
    if (!device.empty()) {
        int slot = 0;
        for (const auto& port : ports)
            if (port.device == device)
                for (std::size_t i = 0; i < kStandardBases.size(); ++i)
                    if (port.base == kStandardBases[i])
                        slot = static_cast<int>(i);
        slots_[static_cast<std::size_t>(slot)].device = device;
        return;
    }
    bool any = false;
    for (std::size_t i = 0; i < kStandardBases.size(); ++i) {
        slots_[i].device = DeviceAtBase(ports, kStandardBases[i]);
        any = any || !slots_[i].device.empty();
    }
    if (any)
        return;
    if (ports.empty()) {
        setupProblem_ = "No parallel port found: /dev/parport* is missing.";
        return;
    }
    const auto& first = ports.front();
    setupProblem_ =
        "No parallel port at 378h, 278h or 3BCh: " + first.device +
        (first.base >= 0 ? " is at " + Hex(first.base) + "h" : " has no known base address") +
        "; choose it with the board setting ppdev:" + first.device + ".";
}

PpdevPort::~PpdevPort() {
    for (auto& slot : slots_) {
        if (slot.fd < 0)
            continue;
        std::uint8_t unused = 0;
        if (slot.claimed)
            system_->Request(slot.fd, PpdevRequest::kRelease, unused);
        system_->Close(slot.fd);
    }
}

std::string PpdevPort::OpenProblem(const std::string& device, int error) {
    const std::string head = "Cannot open " + device + ": " + std::strerror(error) + ". ";
    switch (error) {
        case EACCES:
        case EPERM:
            return head + "Add your user to group lp (sudo usermod -aG lp $USER) and log in again.";
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return head +
                   "Load the parallel-port driver (sudo modprobe ppdev parport_pc) or choose "
                   "another device.";
        case EBUSY:
            return head + "Another program holds the port; close it and try again.";
        default:
            return head + "Check the device and its driver.";
    }
}

std::string PpdevPort::ClaimProblem(const std::string& device, int error) {
    const std::string head = "Cannot claim " + device + ": " + std::strerror(error) + ". ";
    switch (error) {
        case EBUSY:
            return head +
                   "Another driver or program holds the port; stop it (the printer driver: sudo "
                   "rmmod lp) and try again.";
        case ENXIO:
            // The printer driver registers on every parallel port when it
            // loads, and the kernel then refuses ppdev's exclusive claim with
            // ENXIO. Many desktop systems load it at boot.
            return head +
                   "The printer driver lp most likely holds the port. Free it with sudo rmmod lp, "
                   "and keep it from loading at boot with a line blacklist lp in a file under "
                   "/etc/modprobe.d (or by removing lp from /etc/modules).";
        default:
            return head + "Check the device and its driver.";
    }
}

void PpdevPort::RetryAccess() {
    for (auto& slot : slots_)
        if (!slot.claimed)
            slot.tried = false;
    problem_.clear();
}

void PpdevPort::Note(std::string problem) {
    if (problem_.empty())
        problem_ = std::move(problem);
}

bool PpdevPort::Ready(Slot& slot) {
    if (slot.claimed)
        return true;
    if (slot.tried || slot.device.empty())
        return false;
    slot.tried = true;
    const int fd = system_->Open(slot.device);
    if (fd < 0) {
        Note(OpenProblem(slot.device, -fd));
        return false;
    }
    slot.fd = fd;
    // PPEXCL only counts before the first claim; claiming writes the control
    // register itself (0Ch), which the program's own reset then overrides.
    std::uint8_t unused = 0;
    int rc = system_->Request(fd, PpdevRequest::kExclusive, unused);
    if (rc == 0)
        rc = system_->Request(fd, PpdevRequest::kClaim, unused);
    if (rc != 0) {
        Note(ClaimProblem(slot.device, -rc));
        system_->Close(fd);
        slot.fd = -1;
        return false;
    }
    slot.claimed = true;
    return true;
}

void PpdevPort::Out(std::uint16_t port, std::uint8_t value) {
    const int index = StandardSlotOf(port);
    if (index < 0)
        return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    const unsigned offset = port & 3u;
    if (offset == 0)
        slot.data = value;
    if (offset == 2)
        slot.control = value;
    if (offset == 1 || !Ready(slot))
        return;
    system_->Request(slot.fd, offset == 0 ? PpdevRequest::kWriteData : PpdevRequest::kWriteControl,
                     value);
}

std::uint8_t PpdevPort::In(std::uint16_t port) {
    const int index = StandardSlotOf(port);
    if (index < 0)
        return 0xFF;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    const unsigned offset = port & 3u;
    if (!Ready(slot)) {
        if (offset == 0)
            return slot.data;
        if (offset == 1)
            return kUnconnectedStatus;
        return UnconnectedControl(slot.control);
    }
    const PpdevRequest request = offset == 0   ? PpdevRequest::kReadData
                                 : offset == 1 ? PpdevRequest::kReadStatus
                                               : PpdevRequest::kReadControl;
    std::uint8_t value = 0xFF;
    if (system_->Request(slot.fd, request, value) != 0)
        return 0xFF;
    return value;
}

std::string PpdevPort::DeviceAt(std::uint16_t base) const {
    const int index = StandardSlotOf(base);
    return index < 0 ? std::string() : slots_[static_cast<std::size_t>(index)].device;
}

}  // namespace voltrix::ports
