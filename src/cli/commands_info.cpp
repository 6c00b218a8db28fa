#include <sstream>
#include <string>

#include "app/device_facts.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_text.h"

namespace voltrix::cli {

namespace {

// The facts as members of the command's JSON object, from the values.
void AddJson(JsonObject& json, const DeviceFacts& f) {
    json.Add("row", f.row);
    json.Add("name", std::string(f.name));
    json.Add("part", std::string(f.part));
    json.Add("type", std::string(f.type));
    json.Add("size", static_cast<std::int64_t>(f.sizeBytes));
    json.Add("vpp", std::string(f.boardVoltage));
    if (f.vpp.nominalMv > 0) {
        JsonObject vpp;
        vpp.Add("nominal_mv", static_cast<std::int64_t>(f.vpp.nominalMv));
        vpp.Add("min_mv", static_cast<std::int64_t>(f.vpp.minMv));
        vpp.Add("max_mv", static_cast<std::int64_t>(f.vpp.maxMv));
        vpp.Add("absolute_max_mv", static_cast<std::int64_t>(f.vpp.absoluteMaxMv));
        json.Add("datasheet_vpp", vpp);
    }
    json.Add("algorithm", std::string(f.algorithm));
    if (f.pulseNs > 0) {
        JsonObject pulse;
        pulse.Add("nominal_ns", static_cast<std::int64_t>(f.pulseNs));
        pulse.Add("min_ns", static_cast<std::int64_t>(f.pulseMinNs));
        pulse.Add("max_ns", static_cast<std::int64_t>(f.pulseMaxNs));
        json.Add("pulse", pulse);
    }
    if (f.writeCycleMaxNs > 0)
        json.Add("write_cycle_max_ns", static_cast<std::int64_t>(f.writeCycleMaxNs));
    if (f.serial.pageBytes > 0) {
        json.Add("page_bytes", static_cast<std::int64_t>(f.serial.pageBytes));
        json.Add("address_bytes", static_cast<std::int64_t>(f.serial.addressBytes));
    }
    JsonObject socket;
    socket.Add("text", std::string(f.socket));
    if (f.packagePins > 0)
        socket.Add("package_pins", f.packagePins);
    if (f.firstSocketPin > 0)
        socket.Add("first_socket_pin", f.firstSocketPin);
    std::vector<std::string> pins;
    for (const PinFact& pin : f.pins) {
        JsonObject p;
        p.Add("function", std::string(pin.function));
        p.Add("pin", pin.partPin);
        p.Add("socket_pin", pin.socketPin);
        pins.push_back(p.Text());
    }
    socket.AddRaw("pins", JsonArray(pins));
    json.Add("socket", socket);
    if (f.identifier) {
        JsonObject id;
        id.Add("maker", static_cast<std::int64_t>(f.maker));
        id.Add("device", static_cast<std::int64_t>(f.device));
        id.Add("maker_name", std::string(f.makerName));
        json.Add("identifier", id);
        std::vector<std::string> sectors;
        for (const SectorRun& run : f.sectors) {
            JsonObject s;
            s.Add("start", static_cast<std::int64_t>(run.start));
            s.Add("size", static_cast<std::int64_t>(run.size));
            s.Add("count", static_cast<std::int64_t>(run.count));
            sectors.push_back(s.Text());
        }
        json.AddRaw("sectors", JsonArray(sectors));
        JsonObject times;
        times.Add("program_max_ns", static_cast<std::int64_t>(f.programMaxNs));
        times.Add("sector_erase_max_ns", static_cast<std::int64_t>(f.sectorEraseMaxNs));
        times.Add("chip_erase_max_ns", static_cast<std::int64_t>(f.chipEraseMaxNs));
        json.Add("flash_times", times);
    }
    json.Add("open", f.open);
    if (!f.open)
        json.Add("reason", std::string(f.closedReason));
    else if (!f.note.empty())
        json.Add("note", std::string(f.note));
}

}  // namespace

// info DEVICE: what the program knows of a catalog row, open or closed,
// with no board needed.
int CmdInfo(CliSession& session, const std::vector<std::string>& args) {
    const int row = session.DeviceRow(args[0]);
    if (row < 0)
        return kExitUsage;
    const DeviceFacts facts = session.api.DeviceInfo(DeviceKeyOfRow(row));
    AddJson(session.report.Json(), facts);
    std::istringstream lines(DeviceFactsText(facts));
    for (std::string line; std::getline(lines, line);)
        session.report.Result(line);
    return kExitSucceeded;
}

}  // namespace voltrix::cli
