#include "devices/programming_options.h"

#include <string>

#include "base/buffer_state.h"
#include "base/number_text.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "buffers/program_image.h"

namespace voltrix {

namespace {

// ProgrammingVoltage counts whole volts; 12 stands for 12.5 V.
std::uint32_t SelectedMillivolts(const SelectionState& s) {
    return s.ProgrammingVoltage == 12 ? 12500u
                                      : static_cast<std::uint32_t>(s.ProgrammingVoltage) * 1000u;
}

bool TakesProgrammingVoltage(const SelectionState& s) {
    return Descriptor(s.Device).timing.vpp.maxMv != 0 && s.ProgrammingVoltage > 0;
}

}  // namespace

std::string DatasheetVoltageText(const SelectionState& s) {
    const DeviceDescriptor& row = Descriptor(s.Device);
    if (!TakesProgrammingVoltage(s) || VppInDatasheetRange(row, SelectedMillivolts(s)))
        return {};
    return std::string(PartName(row)) + ": datasheet VPP " + VoltsText(row.timing.vpp.nominalMv) +
           "; " + VoltsText(SelectedMillivolts(s)) + " selected";
}

std::string BoardVoltageText(const State& board, const SelectionState& s) {
    if (!TakesProgrammingVoltage(s) || board.HardwareModel != 4 || s.ProgrammingVoltage <= 12)
        return {};
    return "This board model (4) does not take the voltage from the program: " +
           VoltsText(SelectedMillivolts(s)) + " selected, the board applies its own VPP";
}

void ProgrammingOptions::Voltage_button_Click(int index) {
    switch (index) {
        case 1:
            ctx_.selection.ProgrammingVoltage = 12;
            report_.LogMessage(std::string("Most Common Programming Voltage Selected: ") +
                               "12.5 Volts!!!");
            break;
        case 2:
            ctx_.selection.ProgrammingVoltage = 21;
            report_.LogMessage(
                std::string("BE CAREFULL!!! You just Selected Programming Voltage as ") +
                "21 Volts!!!");
            break;
        case 3:
            ctx_.selection.ProgrammingVoltage = 25;
            report_.LogMessage(
                std::string("BE CAREFULL!!! You just Selected Programming Voltage as ") +
                "25 Volts!!!");
            break;
        default:
            // "5V" parts program at their supply voltage: the last programming
            // voltage stays in ProgrammingVoltage for the next EPROM.
            return;
    }
    for (const std::string& line :
         {DatasheetVoltageText(ctx_.selection), BoardVoltageText(ctx_.s, ctx_.selection)})
        if (!line.empty())
            report_.LogMessage(line);
}

void ProgrammingOptions::SpeedChanged(SpeedSetting speed) {
    report_.LogMessage("Program Speed Slider set to: " + std::to_string(speed.position));
    ApplyProgramSpeed(speed);
    report_.PlaySoundEvent(Sound::Slide);
}

void ProgrammingOptions::ApplyProgramSpeed(SpeedSetting speed) {
    const std::int32_t position = speed.position;
    const std::int32_t d = speed.max - position;
    ctx_.selection.ExtraPulseCount = d * ctx_.selection.ExtraPulseFactor + 2;
    ctx_.selection.ProgramPulseCount = d * ctx_.selection.PulseFactor + 2;
    ctx_.selection.PortSettleCount = d * ctx_.selection.SettleFactor + 2;
    // The slow end of the slider stretches the settle loop with the pulse
    // factor, which gives long cables and slow latches time to follow.
    if (position < 10)
        ctx_.selection.PortSettleCount = d * ctx_.selection.PulseFactor + 2;
}

void ProgrammingOptions::BuildProgramImage(ByteLane lane) {
    voltrix::BuildProgramImage(ctx_.buffers, ctx_.selection.DeviceSize, lane);
}

}  // namespace voltrix
