#include <cassert>
#include <ostream>

#include "cli/cli_session.h"
#include "cli/commands.h"
#include "devices/programming_options.h"

namespace voltrix::cli {

int CmdDevices(CliSession& session, const std::vector<std::string>&) {
    for (const auto& entry : session.program.form.Device.List)
        session.out << entry << "\n";
    return 0;
}

int CmdSelect(CliSession& session, const std::vector<std::string>& args) {
    return session.SelectDevice(args[0]);
}

int CliSession::SelectDevice(const std::string& device) {
    ComboBox& list = program.form.Device;
    std::vector<std::string> closest;
    const int index = FindDevice(list.List, device, closest);
    if (index < 0) {
        err << "voltrix-cli: unknown device " << device;
        if (!closest.empty()) {
            err << "; closest:";
            for (const auto& c : closest)
                err << " \"" << c << "\"";
        }
        err << "\n";
        return 2;
    }
    if (list.List[static_cast<size_t>(index)].rfind("N/A", 0) == 0) {
        list.SetListIndex(index);
        err << "voltrix-cli: device " << device << " is not available\n";
        return 1;
    }
    list.SetListIndex(index);
    if (!ApplyOptions())
        return 2;
    for (const std::string& line : {DatasheetVoltageText(program.s), BoardVoltageText(program.s)})
        if (!line.empty())
            err << "voltrix-cli: " << line << "\n";
    return 0;
}

bool CliSession::ApplyOptions() {
    MainForm& f = program.form;
    if (options.speed >= 0) {
        // The command line admits only the slider's own positions.
        assert(options.speed >= f.Slider1.Min && options.speed <= f.Slider1.Max);
        f.Slider1.SetValue(options.speed);
    }
    if (options.voltage >= 0) {
        if (!f.Voltage_button[options.voltage].Enabled) {
            err << "voltrix-cli: " << f.Voltage_button[options.voltage].Caption
                << " is not offered for this device\n";
            return false;
        }
        f.Voltage_button.SetValue(options.voltage, true);
    }
    if (options.lane >= 0)
        f.HiLow_button.SetValue(options.lane, true);
    return true;
}

}  // namespace voltrix::cli
