#include <ostream>

#include "cli/cli_session.h"
#include "cli/commands.h"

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
    return 0;
}

bool CliSession::ApplyOptions() {
    MainForm& f = program.form;
    if (!options.speed.empty()) {
        int v = -1;
        try {
            v = std::stoi(options.speed);
        } catch (...) {
        }
        if (v < f.Slider1.Min || v > f.Slider1.Max) {
            err << "voltrix-cli: --speed must be " << f.Slider1.Min << ".." << f.Slider1.Max
                << "\n";
            return false;
        }
        f.Slider1.SetValue(v);
    }
    if (!options.voltage.empty()) {
        const std::string& v = options.voltage;
        int index = v == "5"                     ? 0
                    : (v == "12" || v == "12.5") ? 1
                    : v == "21"                  ? 2
                    : v == "25"                  ? 3
                                                 : -1;
        if (index < 0) {
            err << "voltrix-cli: --voltage must be 5, 12.5, 21 or 25\n";
            return false;
        }
        if (!f.Voltage_button[index].Enabled) {
            err << "voltrix-cli: " << f.Voltage_button[index].Caption
                << " is not offered for this device\n";
            return false;
        }
        f.Voltage_button.SetValue(index, true);
    }
    if (!options.lane.empty()) {
        const std::string& l = options.lane;
        int index = l == "both" ? 0 : l == "hi" ? 1 : l == "low" ? 2 : -1;
        if (index < 0) {
            err << "voltrix-cli: --lane must be both, hi or low\n";
            return false;
        }
        f.HiLow_button.SetValue(index, true);
    }
    return true;
}

}  // namespace voltrix::cli
