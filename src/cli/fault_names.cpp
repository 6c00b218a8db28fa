#include "cli/fault_names.h"

#include <vector>

#include "base/device_descriptor.h"
#include "cli/cli_session.h"
#include "sim/preemption_fault.h"

namespace voltrix::cli {

namespace {

// The rows' names, for the same matching the device argument gets.
std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (int row = 0; row < kDeviceRows; ++row)
        names.emplace_back(Descriptor(DeviceKeyOfRow(row)).name);
    return names;
}

constexpr const char* kWrongId = "wrong-id:MMDD (maker MM, device DD in hex, e.g. wrong-id:1F5D)";

// The faults the chip model itself takes.
std::string ChipFaultNames(const std::string& chip) {
    std::vector<std::string> closest;
    const int row = FindDevice(RowNames(), chip, closest);
    if (row < 0)
        return {};
    const DeviceDescriptor& d = Descriptor(DeviceKeyOfRow(row));
    // What each virtual chip model accepts (src/sim), "empty" for every socket.
    switch (d.familyKind) {
        case DeviceFamilyKind::Eprom:
            return "empty, pulses:N, weak:ADDR:N, stuck:ADDR:BIT[:0|1], not-erased[:VALUE], "
                   "vpp:VOLTS";
        case DeviceFamilyKind::SerialEeprom:
            return "empty, silent, stop-ack:N, write-protect, slow-write";
        case DeviceFamilyKind::ParallelEeprom:
            // The 28C256 EEPROMs have no product identification mode.
            return "empty, stuck-page:N, slow-write, protected";
        case DeviceFamilyKind::Flash:
            if (d.key == DeviceKey::FlashAT29C256)
                return "empty, stuck-page:N, slow-write, protected, " + std::string(kWrongId);
            return "empty, slow, protected-sector:N, " + std::string(kWrongId);
        case DeviceFamilyKind::None:
        case DeviceFamilyKind::Microcontroller:
            break;
    }
    return "empty";
}

}  // namespace

std::string FaultNames(const std::string& chip) {
    const std::string names = ChipFaultNames(chip);
    return names.empty() ? names : names + ", " + sim::kPreemptionFaults;
}

std::string FaultAdvice(const std::string& error, const std::string& chip) {
    const bool aboutFault =
        error.rfind("fault ", 0) == 0 || error.find("has no fault") != std::string::npos;
    if (!aboutFault)
        return {};
    const std::string names = FaultNames(chip);
    if (names.empty())
        return {};
    std::string part = chip;
    return "; the virtual " + part + " takes --fault " + names;
}

}  // namespace voltrix::cli
