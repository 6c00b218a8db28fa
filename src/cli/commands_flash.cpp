#include <ostream>
#include <string>

#include "base/device_descriptor.h"
#include "cli/cli_session.h"
#include "cli/command_steps.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/result_text.h"
#include "operations/flash/flash_id.h"
#include "operations/flash/flash_parts.h"

namespace voltrix::cli {

namespace {

// The identifier read, as numbers and names in the JSON object.
void AddIdentifier(CliSession& session, std::uint8_t maker, std::uint8_t device, DeviceKey row) {
    JsonObject json;
    json.Add("maker", static_cast<int>(maker));
    json.Add("device", static_cast<int>(device));
    json.Add("maker_name", std::string(MakerName(maker)));
    if (row == DeviceKey::None) {
        json.AddNull("row");
        json.AddNull("name");
    } else {
        json.Add("row", static_cast<int>(row));
        json.Add("name", std::string(Descriptor(row).name));
    }
    session.report.Json().Add("identifier", json);
}

// The flash rows the id command tries with no device: one row per socket
// wiring and command set (the 32-pin 29F/39SF wiring, then the AT29C256's),
// since rows of one wiring answer alike. The 32-pin parts come first: the
// 28-pin command writes reach them only as identifier commands. The 12 V
// parts of the 28F010 kind are not tried: their identifier needs 12 V on
// pin 1, an address pin of the 5 V parts that it could harm.
int ProbeRows(CliSession& session) {
    const ProgramAlgorithm kWirings[] = {ProgramAlgorithm::Flash29F, ProgramAlgorithm::P29C256};
    for (const ProgramAlgorithm wiring : kWirings) {
        for (int row = 0; row < kDeviceRows; ++row) {
            const DeviceDescriptor& d = Descriptor(DeviceKeyOfRow(row));
            if (d.algorithm != wiring || !d.available || FlashPartOf(d.key) == nullptr)
                continue;
            if (const int status = session.SelectDevice(std::string(d.name)); status != 0)
                return status;
            const IdentifyResult id = session.api.Identify();
            const DeviceKey match = RowOfIdentifier(id.maker, id.device);
            if (id.outcome == Outcome::Succeeded && match != DeviceKey::None) {
                AddIdentifier(session, id.maker, id.device, match);
                session.report.Result(std::string(Descriptor(match).name));
                return 0;
            }
            break;
        }
    }
    session.report.Error("no flash part answers with an identifier");
    return kExitFailed;
}

}  // namespace

// erase DEVICE [--sector N]: the Erase Flsh button (an X28C256 is
// programmed with FFh; flash parts take their chip or sector erase), after
// the same question program asks.
int CmdErase(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    const std::string what = session.options.sector >= 0
                                 ? "sector " + std::to_string(session.options.sector) + " of "
                                 : std::string("every byte of ");
    // The erase asks its safety question once the board answers; the
    // terminal gets it in one line.
    session.platform.SetQuestion("Erase " + what + session.DeviceName() + "?");
    const CommandResult erased = session.api.Erase({session.options.sector});
    if (!erased.offered) {
        session.report.Error("erase is not possible for " + session.DeviceName());
        return kExitFailed;
    }
    const Outcome outcome = erased.outcome;
    if (outcome == Outcome::Succeeded)
        session.report.Result("Erased " + what + session.DeviceName() + " in " +
                              SpanText(session.ElapsedSeconds(), session.virtualTime));
    else
        ReportNotDone(session, erased, "Erasing");
    return ExitStatus(outcome);
}

// id [DEVICE]: the Show Flash Code ID# menu entry; with no device, every
// flash wiring in turn, naming the row of the part that answers.
int CmdId(CliSession& session, const std::vector<std::string>& args) {
    if (args.empty())
        return ProbeRows(session);
    if (const int status = session.SelectDevice(args[0]); status != 0)
        return status;
    const IdentifyResult id = session.api.Identify();
    if (!id.offered) {
        session.report.Error(session.DeviceName() +
                             " has no identifier to read: id works on the flash rows");
        return 1;
    }
    const Outcome outcome = id.outcome;
    if (!id.answered || outcome == Outcome::Refused || outcome == Outcome::NotAvailable) {
        if (outcome != Outcome::Refused)
            session.report.Error(
                "No identifier read from the socket: empty socket, or a part "
                "that gives no identifier");
        return outcome == Outcome::Succeeded ? kExitFailed : ExitStatus(outcome);
    }
    const std::uint8_t maker = id.maker;
    const std::uint8_t device = id.device;
    const DeviceKey match = RowOfIdentifier(maker, device);
    AddIdentifier(session, maker, device, match);
    std::string line = "Read " + FlashId::IdentityText(maker, device);
    line += match == DeviceKey::None ? std::string(": no catalog row matches")
                                     : ": " + std::string(Descriptor(match).name) + " (row " +
                                           std::to_string(static_cast<int>(match)) + ")";
    session.report.Result(line);
    // Another part answering is no identification of the one asked for.
    if (match != session.api.Selection().device) {
        session.report.Error("the part in the socket is not " + session.DeviceName());
        return kExitFailed;
    }
    return kExitSucceeded;
}

}  // namespace voltrix::cli
