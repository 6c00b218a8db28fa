#include <algorithm>
#include <array>
#include <cassert>
#include <ostream>
#include <string>

#include "app/device_facts.h"
#include "base/device_descriptor.h"
#include "base/text.h"
#include "cli/cli_session.h"
#include "cli/command_steps.h"
#include "cli/commands.h"
#include "devices/catalog.h"
#include "devices/closed_reason.h"

namespace voltrix::cli {

namespace {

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
    const std::string filter = args.empty() ? std::string() : UpperCase(args[0]);
    std::vector<std::array<std::string, 7>> rows;
    rows.push_back({"ROW", "NAME", "TYPE", "SIZE", "VPP", "ALGORITHM", "STATE"});
    // The same rows for scripts, one object each, from the values.
    std::vector<std::string> objects;
    for (int row = 0; row < kDeviceRows; ++row) {
        const DeviceDescriptor& d = Descriptor(DeviceKeyOfRow(row));
        if (!filter.empty() && UpperCase(d.name).find(filter) == std::string::npos)
            continue;
        rows.push_back({std::to_string(row), std::string(d.name),
                        std::string(DeviceTypeText(d.familyKind)),
                        SizeUnitText(PartSizeBytes(d.key)), std::string(OfferedVoltageText(d)),
                        std::string(AlgorithmName(d.algorithm)), StateText(d.key)});
        JsonObject object;
        object.Add("row", row);
        object.Add("name", std::string(d.name));
        object.Add("type", std::string(DeviceTypeText(d.familyKind)));
        object.Add("size", static_cast<std::int64_t>(PartSizeBytes(d.key)));
        object.Add("vpp", std::string(OfferedVoltageText(d)));
        object.Add("algorithm", std::string(AlgorithmName(d.algorithm)));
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

int CliSession::DeviceRow(const std::string& device) {
    std::vector<std::string> closest;
    const int index = FindDevice(DeviceListEntries(), device, closest);
    if (index < 0) {
        std::string why = "unknown device " + device;
        if (!closest.empty()) {
            why += "; closest:";
            for (const auto& c : closest)
                why += " \"" + c + "\"";
        }
        report.Error(why + " (`voltrix-cli devices` lists them)");
    }
    return index;
}

int CliSession::SelectDevice(const std::string& device) {
    const int index = DeviceRow(device);
    if (index < 0)
        return 2;
    if (const SelectResult selected = api.Select(DeviceKeyOfRow(index)); !selected.available) {
        report.Error("device " + device + " is not available: " + selected.closedReason);
        return 1;
    }
    if (!ApplyOptions())
        return 2;
    for (const std::string& line : api.VoltageWarnings())
        report.Warning(line);
    return 0;
}

bool CliSession::ApplyOptions() {
    // A serial EEPROM is written from the file's bytes as they are: a byte
    // lane would be ignored, and the chip would get what was not asked for.
    constexpr int kLaneBoth = 0;
    if (options.lane > kLaneBoth &&
        Descriptor(api.Selection().device).familyKind == DeviceFamilyKind::SerialEeprom) {
        report.Error(std::string("--lane ") + (options.lane == 1 ? "hi" : "low") +
                     " does not apply to " + DeviceName() +
                     ": a serial EEPROM takes the file's bytes as they are");
        return false;
    }
    const OptionsResult applied = api.SetOptions(
        {options.speed, options.voltage, options.lane, !options.noIdCheck, options.fast});
    if (!applied.accepted)
        report.Error(applied.refusedControl + " is not offered for " + DeviceName());
    return applied.accepted;
}

}  // namespace voltrix::cli
