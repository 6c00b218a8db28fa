#include "devices/programming_options.h"

#include <cassert>
#include <string>

#include "base/number_text.h"
#include "base/reporter.h"
#include "base/state.h"

namespace voltrix {

namespace {

constexpr int kBothLanes = 0;
constexpr int kHiByteLane = 1;
constexpr int kLowByteLane = 2;

// ProgrammingVoltage counts whole volts; 12 stands for 12.5 V.
std::uint32_t SelectedMillivolts(const State& s) {
    return s.ProgrammingVoltage == 12 ? 12500u
                                      : static_cast<std::uint32_t>(s.ProgrammingVoltage) * 1000u;
}

bool TakesProgrammingVoltage(const State& s) {
    return Descriptor(s.Device).timing.vpp.maxMv != 0 && s.ProgrammingVoltage > 0;
}

}  // namespace

std::string DatasheetVoltageText(const State& s) {
    const DeviceDescriptor& row = Descriptor(s.Device);
    if (!TakesProgrammingVoltage(s) || VppInDatasheetRange(row, SelectedMillivolts(s)))
        return {};
    return std::string(PartName(row)) + ": datasheet VPP " + VoltsText(row.timing.vpp.nominalMv) +
           "; " + VoltsText(SelectedMillivolts(s)) + " selected";
}

std::string BoardVoltageText(const State& s) {
    if (!TakesProgrammingVoltage(s) || s.HardwareModel != 4 || s.ProgrammingVoltage <= 12)
        return {};
    return "This board model (4) does not take the voltage from the program: " +
           VoltsText(SelectedMillivolts(s)) + " selected, the board applies its own VPP";
}

void ProgrammingOptions::Voltage_button_Click(int index) {
    State& s = ctx_.s;
    switch (index) {
        case 1:
            s.ProgrammingVoltage = 12;
            report_.LogMessage(std::string("Most Common Programming Voltage Selected: ") +
                               "12.5 Volts!!!");
            break;
        case 2:
            s.ProgrammingVoltage = 21;
            report_.LogMessage(
                std::string("BE CAREFULL!!! You just Selected Programming Voltage as ") +
                "21 Volts!!!");
            break;
        case 3:
            s.ProgrammingVoltage = 25;
            report_.LogMessage(
                std::string("BE CAREFULL!!! You just Selected Programming Voltage as ") +
                "25 Volts!!!");
            break;
        default:
            // "5V" parts program at their supply voltage: the last programming
            // voltage stays in ProgrammingVoltage for the next EPROM.
            return;
    }
    for (const std::string& line : {DatasheetVoltageText(s), BoardVoltageText(s)})
        if (!line.empty())
            report_.LogMessage(line);
}

void ProgrammingOptions::SpeedChanged(SpeedSetting speed) {
    report_.LogMessage("Program Speed Slider set to: " + std::to_string(speed.position));
    ApplyProgramSpeed(speed);
    report_.PlaySoundEvent(Sound::Slide);
}

void ProgrammingOptions::ApplyProgramSpeed(SpeedSetting speed) {
    State& s = ctx_.s;
    const std::int32_t position = speed.position;
    const std::int32_t d = speed.max - position;
    s.ExtraPulseCount = d * s.ExtraPulseFactor + 2;
    s.ProgramPulseCount = d * s.PulseFactor + 2;
    s.PortSettleCount = d * s.SettleFactor + 2;
    // The slow end of the slider stretches the settle loop with the pulse
    // factor, which gives long cables and slow latches time to follow.
    if (position < 10)
        s.PortSettleCount = d * s.PulseFactor + 2;
}

void ProgrammingOptions::BuildProgramImage(int lane) {
    State& s = ctx_.s;
    const std::int32_t size = s.DeviceSize;
    assert(size >= 0 && size < static_cast<std::int32_t>(s.ProgramImage.size()));
    if (lane == kBothLanes) {
        for (std::int32_t n = 0; n < size; ++n)
            s.ProgramImage[static_cast<std::size_t>(n)] = s.CodeBuffer[static_cast<std::size_t>(n)];
        s.ProgramLength = size;
    }
    // The lanes serve 8-bit chips that hold one half of a 16-bit image: the
    // high byte of each word sits at the odd address.
    if (lane == kHiByteLane) {
        for (std::int32_t n = 0; n < size; n += 2)
            s.ProgramImage[static_cast<std::size_t>(n / 2)] =
                s.CodeBuffer[static_cast<std::size_t>(n + 1)];
        s.ProgramLength = size / 2;
    }
    if (lane == kLowByteLane) {
        for (std::int32_t n = 0; n < size; n += 2)
            s.ProgramImage[static_cast<std::size_t>(n / 2)] =
                s.CodeBuffer[static_cast<std::size_t>(n)];
        s.ProgramLength = size / 2;
    }
}

}  // namespace voltrix
