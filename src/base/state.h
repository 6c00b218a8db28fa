#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/outcome.h"

namespace voltrix {

// Control-port codes of one board register: the latch is closed on
// IdleCode and loads from the data port on StrobeCode.
struct RegisterCodes {
    std::int16_t IdleCode = 0;
    std::int16_t StrobeCode = 0;
};

inline constexpr std::int32_t kDevicePageSize = 257;

// The shared state record: every procedure reads and writes these fields
// directly. Field names and widths are the program's documented ones.
struct State {
    State();

    // Programmer hardware.
    std::int16_t HardwareModel = 0;
    std::int16_t PortBase = 0;
    std::int16_t StatusPort = 0;
    std::int16_t ControlPort = 0;
    std::int16_t FoundPort = 0;
    std::int16_t NibbleSelectLow = 0;
    std::int16_t NibbleSelectHigh = 0;
    std::array<RegisterCodes, 5> Model4Codes{};
    std::array<RegisterCodes, 5> Model56Codes{};
    std::array<RegisterCodes, 5> RegisterMap{};
    std::int16_t Reg0Value = 0;
    std::int16_t Reg1Value = 0;
    std::int16_t Reg2Value = 0;
    std::int16_t Reg3Value = 0;
    std::int16_t Reg4Value = 0;
    std::int32_t CurrentAddress = 0;
    std::int32_t AddressLow = 0;
    std::int32_t AddressMid = 0;
    std::int32_t AddressHigh = 0;
    std::uint8_t DataByte = 0;
    std::array<std::uint8_t, 256> Model4ByteMap{};
    std::array<std::uint8_t, 256> LowNibbleMap{};
    std::array<std::uint8_t, 256> HighNibbleMap{};

    // The page of the chip the device view read last.
    std::vector<std::uint8_t> DevicePage;

    // Operation bookkeeping.
    // The outcome of the last device command (read, blank check, verify,
    // program, erase, identify); front ends report from it.
    Outcome CommandOutcome = Outcome::Succeeded;
    // What the running device operation is doing ("Reading", "Programming",
    // ...), for the front ends' progress text; each operation names itself
    // when it starts and the front end clears it before a command.
    std::string OperationName;

    // Constants and texts set at start.
    std::int32_t PageSize = 0;
    std::int32_t BankSize = 0;
    std::string NewLine;
};

}  // namespace voltrix
