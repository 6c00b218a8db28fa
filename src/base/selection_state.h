#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/address_range.h"
#include "base/device_descriptor.h"

namespace voltrix {

// The device selection: the chosen catalog row, what it means for the
// board, and the loop counts of the speed slider. Written by devices/ (the
// selection and the programming options), and once by start-up, which
// gives the loop counts and the address maps their first values.
struct SelectionState {
    // The selected row's typed descriptor key; the texts below are for
    // display and the files that store them.
    DeviceKey Device = DeviceKey::None;
    std::string SelectedDeviceName;
    std::string DeviceFamily;
    std::string DeviceSubtype;
    std::string DeviceCode;
    std::int32_t DeviceSize = 0;
    std::int16_t VoltageClass = 0;
    std::int16_t ProgrammingVoltage = 0;
    // Register bits the row keeps set beside the address bits, and the maps
    // from page and bank numbers to register 1 and register 3 values.
    std::int16_t Reg1ExtraBits = 0;
    std::int16_t Reg3ExtraBits = 0;
    std::array<std::int16_t, 256> MidAddressMap{};
    std::array<std::int16_t, 256> HighAddressMap{};

    // The row's busy-loop factors and the counts the slider makes of them.
    std::int32_t SettleFactor = 0;
    std::int32_t PulseFactor = 0;
    std::int32_t ExtraPulseFactor = 0;
    std::int32_t PortSettleCount = 0;
    std::int32_t ProgramPulseCount = 0;
    std::int32_t ExtraPulseCount = 0;

    // The address range the next device commands keep to; none after a
    // new selection.
    AddressRange Range;
};

}  // namespace voltrix
