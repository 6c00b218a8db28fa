#include "sim/preemption_fault.h"

#include <algorithm>

#include "sim/fault_text.h"

namespace voltrix::sim {

namespace {

// One "preempt:POINT:US" fault into preemption; false when it does not parse.
bool ApplyPreemption(std::string_view argument, Preemption& preemption) {
    std::string_view microseconds;
    const std::string_view point = FaultName(argument, microseconds);
    std::uint32_t us = 0;
    if (!ParseFaultNumber(microseconds, us))
        return false;
    const std::uint64_t ns = std::uint64_t{us} * 1000u;
    if (point == "mark")
        preemption.afterMarkNs = ns;
    else if (point == "check")
        preemption.beforeCheckNs = ns;
    else if (point == "wait")
        preemption.inWaitNs = ns;
    else
        return false;
    return true;
}

}  // namespace

bool TakePreemptionFaults(std::vector<std::string>& faults, Preemption& preemption,
                          std::string& error) {
    for (const std::string& fault : faults) {
        std::string_view argument;
        if (FaultName(fault, argument) != "preempt")
            continue;
        if (!ApplyPreemption(argument, preemption)) {
            error = "fault \"" + fault + "\" is not " + kPreemptionFaults;
            return false;
        }
    }
    std::erase_if(faults, [](const std::string& fault) {
        std::string_view argument;
        return FaultName(fault, argument) == "preempt";
    });
    return true;
}

}  // namespace voltrix::sim
