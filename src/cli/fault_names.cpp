#include "cli/fault_names.h"

#include <string_view>
#include <vector>

#include "base/device_descriptor.h"
#include "cli/cli_session.h"
#include "sim/chip_factory.h"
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

// The identifier fault is typed as maker and device codes.
constexpr std::string_view kWrongId = "wrong-id:MMDD";
constexpr std::string_view kWrongIdText =
    "wrong-id:MMDD (maker MM, device DD in hex, e.g. wrong-id:1F5D)";

// The faults the chip model itself takes.
std::string ChipFaultNames(const std::string& chip) {
    std::vector<std::string> closest;
    const int row = FindDevice(RowNames(), chip, closest);
    if (row < 0)
        return {};
    // Exactly what the row's virtual chip model takes, from the model itself.
    std::string names = sim::FaultsOf(sim::ChipNameOf(DeviceKeyOfRow(row)));
    if (const std::size_t at = names.find(kWrongId); at != std::string::npos)
        names.replace(at, kWrongId.size(), kWrongIdText);
    return names;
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
