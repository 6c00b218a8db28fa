#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <ostream>
#include <string>

#include "base/device_descriptor.h"
#include "cli/cli_session.h"
#include "cli/command_steps.h"
#include "cli/commands.h"
#include "devices/closed_reason.h"
#include "devices/programming_options.h"

namespace voltrix::cli {

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string_view TypeText(DeviceFamilyKind family) {
    switch (family) {
        case DeviceFamilyKind::Eprom:
            return "EPROM";
        case DeviceFamilyKind::Flash:
            return "flash";
        case DeviceFamilyKind::ParallelEeprom:
            return "EEPROM";
        case DeviceFamilyKind::SerialEeprom:
            return "serial EEPROM";
        case DeviceFamilyKind::Microcontroller:
            return "microcontroller";
        case DeviceFamilyKind::None:
            break;
    }
    return "-";
}

std::string SizeText(std::uint32_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " B";
}

// The voltages the voltage options offer for the row; the 28F010 kind
// takes its 12 V from its routine.
std::string_view VoltageText(const DeviceDescriptor& d) {
    if (d.algorithm == ProgramAlgorithm::P28F010)
        return "12 V";
    switch (d.voltageClass) {
        case 1:
            return "12.5 V";
        case 2:
            return "12.5/21 V";
        case 3:
            return "12.5/21/25 V";
        default:
            return "5 V";
    }
}

std::string_view AlgorithmText(ProgramAlgorithm algorithm) {
    switch (algorithm) {
        case ProgramAlgorithm::P2732:
            return "P2732";
        case ProgramAlgorithm::P2764_128:
            return "P2764_128";
        case ProgramAlgorithm::P27256_040:
            return "P27256_040";
        case ProgramAlgorithm::P27080:
            return "P27080";
        case ProgramAlgorithm::P27010_020:
            return "P27010_020";
        case ProgramAlgorithm::P28C256:
            return "P28C256";
        case ProgramAlgorithm::P29C256:
            return "P29C256";
        case ProgramAlgorithm::Flash29F:
            return "ProgramFlash";
        case ProgramAlgorithm::P28F010:
            return "P28F010";
        case ProgramAlgorithm::Serial24Cxx:
            return "Program24CXX";
        case ProgramAlgorithm::None:
            break;
    }
    return "-";
}

std::string StateText(DeviceKey key) {
    if (const std::string_view reason = ClosedReason(key); !reason.empty())
        return "N/A - " + std::string(reason);
    if (const std::string_view note = RowNote(key); !note.empty())
        return "open - " + std::string(note);
    return "open";
}

}  // namespace

// devices [FILTER]: one line per row, in row order: the row number, the
// list entry's name, type, size, programming voltage and algorithm; a
// closed row ends with its reason. Columns line up; no line ends in blanks.
int CmdDevices(CliSession& session, const std::vector<std::string>& args) {
    const std::string filter = args.empty() ? std::string() : Upper(args[0]);
    const auto& list = session.program.form.Device.List;
    std::vector<std::array<std::string, 7>> rows;
    rows.push_back({"ROW", "NAME", "TYPE", "SIZE", "VPP", "ALGORITHM", "STATE"});
    // The same rows for scripts, one object each, from the values.
    std::vector<std::string> objects;
    for (std::size_t row = 0; row < list.size(); ++row) {
        const DeviceDescriptor& d = Descriptor(DeviceKeyOfRow(static_cast<int>(row)));
        if (!filter.empty() && Upper(d.name).find(filter) == std::string::npos)
            continue;
        rows.push_back({std::to_string(row), std::string(d.name),
                        std::string(TypeText(d.familyKind)), SizeText(PartSizeBytes(d.key)),
                        std::string(VoltageText(d)), std::string(AlgorithmText(d.algorithm)),
                        StateText(d.key)});
        JsonObject object;
        object.Add("row", static_cast<int>(row));
        object.Add("name", std::string(d.name));
        object.Add("type", std::string(TypeText(d.familyKind)));
        object.Add("size", static_cast<std::int64_t>(PartSizeBytes(d.key)));
        object.Add("vpp", std::string(VoltageText(d)));
        object.Add("algorithm", std::string(AlgorithmText(d.algorithm)));
        object.Add("open", ClosedReason(d.key).empty());
        if (const std::string_view reason = ClosedReason(d.key); !reason.empty())
            object.Add("reason", std::string(reason));
        else if (const std::string_view note = RowNote(d.key); !note.empty())
            object.Add("note", std::string(note));
        objects.push_back(object.Text());
    }
    if (rows.size() == 1) {
        session.report.Error("no device name holds \"" + args[0] + "\"");
        return 1;
    }
    std::array<std::size_t, 7> widths{};
    for (const auto& r : rows)
        for (std::size_t c = 0; c < r.size(); ++c)
            widths[c] = std::max(widths[c], r[c].size());
    for (const auto& r : rows) {
        std::string line;
        for (std::size_t c = 0; c + 1 < r.size(); ++c)
            line += r[c] + std::string(widths[c] - r[c].size() + 2, ' ');
        line += r.back();
        session.report.Result(line);
    }
    session.report.Json().AddRaw("devices", JsonArray(objects));
    return 0;
}

int CmdSelect(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (Select(session, args[0], status))
        ReportSelection(session);
    return status;
}

int CliSession::SelectDevice(const std::string& device) {
    ComboBox& list = program.form.Device;
    std::vector<std::string> closest;
    const int index = FindDevice(list.List, device, closest);
    if (index < 0) {
        std::string why = "unknown device " + device;
        if (!closest.empty()) {
            why += "; closest:";
            for (const auto& c : closest)
                why += " \"" + c + "\"";
        }
        report.Error(why + " (`voltrix-cli devices` lists them)");
        return 2;
    }
    if (list.List[static_cast<size_t>(index)].rfind("N/A", 0) == 0) {
        list.SetListIndex(index);
        report.Error("device " + device +
                     " is not available: " + std::string(ClosedReason(DeviceKeyOfRow(index))));
        return 1;
    }
    list.SetListIndex(index);
    if (!ApplyOptions())
        return 2;
    for (const std::string& line :
         {DatasheetVoltageText(program.selection), BoardVoltageText(program.s, program.selection)})
        if (!line.empty())
            report.Warning(line);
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
            report.Error(f.Voltage_button[options.voltage].Caption + " is not offered for " +
                         DeviceName());
            return false;
        }
        f.Voltage_button.SetValue(options.voltage, true);
    }
    if (options.lane >= 0)
        f.HiLow_button.SetValue(options.lane, true);
    f.FastSequences.Value = options.fast ? 1 : 0;
    program.flashId.idCheck = !options.noIdCheck;
    return true;
}

}  // namespace voltrix::cli
