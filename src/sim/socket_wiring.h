#pragma once

#include <array>
#include <cstdint>

#include "sim/socket_chip.h"

namespace voltrix::sim::wiring {

// How the board's latches reach the 32-pin ZIF socket. Smaller parts sit at
// the bottom of the socket (ground on socket pin 16), so a part's pin n is
// socket pin n + (32 - pins) / 2.

// A latch bit: register 0..4 and bit 0..7.
struct LatchBit {
    int reg = -1;  // -1: the pin is not driven by a latch
    int bit = 0;
};

inline constexpr int kSocketPins = 32;

inline constexpr int SocketPinOf(int partPins, int partPin) {
    return partPin + (kSocketPins - partPins) / 2;
}

// Register 2 bits 0..7 drive socket pins 12..5 (A0..A7).
inline constexpr std::array<int, 8> kReg2Pins{12, 11, 10, 9, 8, 7, 6, 5};
// Register 1 bits 0..7: A8..A15 of a 32-pin part; on smaller parts some of
// these pins are VCC, PGM, WE or VPP.
inline constexpr std::array<int, 8> kReg1Pins{27, 26, 23, 25, 4, 28, 29, 3};
// Register 3 bits 0..3: A16, A17 (28-pin VCC), A18 (PGM, WE), A19 (VPP at VCC).
inline constexpr std::array<int, 4> kReg3LowPins{2, 30, 31, 1};
inline constexpr int kChipEnablePin = 22;    // register 3 bit 7; SCL of serial parts
inline constexpr int kOutputEnablePin = 24;  // register 0 bit 6
// Data lines D0..D7 (D7 is SDA of serial parts).
inline constexpr std::array<int, 8> kDataPins{13, 14, 15, 17, 18, 19, 20, 21};

inline constexpr std::uint8_t kReg3ChipEnable = 0x80;    // active low
inline constexpr std::uint8_t kReg3Reg4Outputs = 0x40;   // register 4 drives the bus while 0
inline constexpr std::uint8_t kReg3Model6Marker = 0x20;  // model 6 pulls D4 low while set
inline constexpr std::uint8_t kReg0Vpp24 = 0x80;         // programming voltage on pin 24
inline constexpr std::uint8_t kReg0OutputEnable = 0x40;  // active low
inline constexpr std::uint8_t kReg0Vpp1 = 0x20;          // programming voltage on pin 1
inline constexpr std::uint8_t kReg0Vpp3 = 0x10;          // programming voltage on pin 3
inline constexpr std::uint8_t kReg0Lamp = 0x08;

// Which latch bit drives a socket pin (reg = -1 for data, ground and VCC pins).
inline constexpr LatchBit LatchOfPin(int socketPin) {
    for (int i = 0; i < 8; ++i) {
        if (kReg2Pins[static_cast<std::size_t>(i)] == socketPin)
            return {2, i};
        if (kReg1Pins[static_cast<std::size_t>(i)] == socketPin)
            return {1, i};
    }
    for (int i = 0; i < 4; ++i)
        if (kReg3LowPins[static_cast<std::size_t>(i)] == socketPin)
            return {3, i};
    if (socketPin == kChipEnablePin)
        return {3, 7};
    if (socketPin == kOutputEnablePin)
        return {0, 6};
    return {};
}

// The data line (0..7) on a socket pin, or -1.
inline constexpr int DataLineOfPin(int socketPin) {
    for (int i = 0; i < 8; ++i)
        if (kDataPins[static_cast<std::size_t>(i)] == socketPin)
            return i;
    return -1;
}

// Register 0 switches the programming voltage onto pins 24, 3 and 1.
inline constexpr bool HasProgrammingVoltage(const SocketLines& lines, int socketPin) {
    const std::uint8_t reg0 = lines.reg[0];
    return (socketPin == kOutputEnablePin && (reg0 & kReg0Vpp24)) ||
           (socketPin == 3 && (reg0 & kReg0Vpp3)) || (socketPin == 1 && (reg0 & kReg0Vpp1));
}

// The logic level on a socket pin: its latch bit, or the settled data bus
// for data pins. Pins without a driver read high. A programming voltage
// routed to a pin overrides its logic level, so such a pin reads high too;
// ask HasProgrammingVoltage() to tell the two apart.
inline constexpr bool PinLevel(const SocketLines& lines, int socketPin) {
    if (HasProgrammingVoltage(lines, socketPin))
        return true;
    if (const int d = DataLineOfPin(socketPin); d >= 0)
        return (lines.bus >> d) & 1;
    const LatchBit l = LatchOfPin(socketPin);
    if (l.reg < 0)
        return true;
    return (lines.reg[static_cast<std::size_t>(l.reg)] >> l.bit) & 1;
}

// Same, for pin n of a part with the given pin count.
inline constexpr bool PartPinLevel(const SocketLines& lines, int partPins, int partPin) {
    return PinLevel(lines, SocketPinOf(partPins, partPin));
}

// VCC: 32-pin parts always have it (socket pin 32); 28-pin parts get it on
// socket pin 30 from register 3 bit 1; 24-pin parts on socket pin 28 from
// register 1 bit 5. 8-pin serial parts sit in their own socket, always powered.
inline constexpr bool PartPowered(const SocketLines& lines, int partPins) {
    switch (partPins) {
        case 28:
            return (lines.reg[3] & 0x02) != 0;
        case 24:
            return (lines.reg[1] & 0x20) != 0;
        default:
            return true;
    }
}

// Chip enable and output enable, both active low.
inline constexpr bool ChipEnabled(const SocketLines& lines) {
    return (lines.reg[3] & kReg3ChipEnable) == 0;
}
inline constexpr bool OutputEnabled(const SocketLines& lines) {
    return !HasProgrammingVoltage(lines, kOutputEnablePin) &&
           (lines.reg[0] & kReg0OutputEnable) == 0;
}

// The programming voltage level in millivolts. Models 5 and 6 choose it
// with register 0 bits 0-1: none 12.5 V, bit 1 21 V, both 25 V (bit 0 alone
// is taken as 12.5 V). Model 4 has no level switch; it is taken to give
// 12.5 V.
inline constexpr std::uint32_t ProgrammingVoltageMv(const std::array<std::uint8_t, 5>& reg,
                                                    int model) {
    if (model != 5 && model != 6)
        return 12500;
    switch (reg[0] & 0x03) {
        case 0x03:
            return 25000;
        case 0x02:
            return 21000;
        default:
            return 12500;
    }
}

// Serial parts: SCL on the chip-enable line, SDA on data line 7.
inline constexpr bool SclLevel(const SocketLines& lines) {
    return (lines.reg[3] & kReg3ChipEnable) != 0;
}
inline constexpr bool SdaLevel(const SocketLines& lines) {
    return (lines.bus & 0x80) != 0;
}

}  // namespace voltrix::sim::wiring
