#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/device_descriptor.h"

namespace voltrix::sim {

// How an EPROM pin-out group takes its programming pulse.
enum class EpromStrobe {
    // Chip enable low with the programming voltage on the combined OE/VPP
    // pin (2732 family, 27C512, 27C080): the voltage itself disables the
    // outputs, and verify is an ordinary read after the voltage is dropped.
    ChipEnableOeVpp,
    // Chip enable low, output enable high, programming voltage on a VPP pin of
    // its own (27256, 27C040). Verify: chip enable high, output enable low,
    // voltage still applied.
    ChipEnable,
    // A PGM pin of its own pulsed low with chip enable low and output enable
    // high (2764/27128, 27C010/27C020). Verify: PGM high, CE and OE low.
    ProgramPin,
};

// A package's pins as the datasheet numbers them (pin 1 .. pins); 0 marks a
// function the part does not have.
struct EpromPinout {
    std::string_view name;
    int pins = 0;
    std::array<std::uint8_t, 20> addressPins{};  // A0 .. A19
    int vccPin = 0;
    int chipEnablePin = 0;
    int outputEnablePin = 0;
    int vppPin = 0;  // may be the output-enable pin
    int programPin = 0;
    EpromStrobe strobe = EpromStrobe::ChipEnable;
};

// What pin n of the package does, for reports: "OE", "A15", "VPP", ...; ""
// for a pin without a function in the pin-out (data, ground, NC).
std::string PinFunction(const EpromPinout& pinout, int pin);

// The pin-out groups, each written once from its datasheet.
const EpromPinout& Pinout2732();
const EpromPinout& Pinout2764();    // 2764, 27128 (A13 is NC on the 2764)
const EpromPinout& Pinout27256();   // 27256, 27C256
const EpromPinout& Pinout27C040();  // 27C4001, 27C040
const EpromPinout& Pinout27C512();
const EpromPinout& Pinout27C080();  // 27C801, 27C080
const EpromPinout& Pinout27C010();  // 27C1001, 27C010, 27C2001, 27C020 (A17 NC on 128 KB)

// One EPROM part of the catalog: its name, catalog row, pin-out and size.
struct EpromPart {
    std::string_view name;
    DeviceKey key;
    const EpromPinout* pinout;
    std::uint32_t size;
};

// Every catalog EPROM that can be put in the virtual socket; nullptr when
// name is none of them (case-insensitive).
const EpromPart* FindEpromPart(std::string_view name);
const std::array<EpromPart, 19>& EpromParts();

}  // namespace voltrix::sim
