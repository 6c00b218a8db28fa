#include <ostream>
#include <string>

#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "devices/device_descriptor.h"
#include "operations/flash/flash_parts.h"

namespace voltrix::cli {

namespace {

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
            if (d.algorithm != wiring || d.available != "Y" || FlashPartOf(d.key) == nullptr)
                continue;
            if (const int status = session.SelectDevice(std::string(d.name)); status != 0)
                return status;
            session.program.flashId.menuFlashShowCodeID_Click();
            const State& s = session.program.s;
            const DeviceKey match = RowOfIdentifier(static_cast<std::uint8_t>(s.FlashMakerCode),
                                                    static_cast<std::uint8_t>(s.FlashDeviceCode));
            if (s.CommandOutcome == Outcome::Succeeded && match != DeviceKey::None) {
                session.out << Descriptor(match).name << "\n";
                return 0;
            }
            break;
        }
    }
    session.err << "voltrix-cli: no flash part answers with an identifier\n";
    return kExitFailed;
}

}  // namespace

// erase DEVICE [--sector N]: the Erase Flsh button (an X28C256 is
// programmed with FFh; flash parts take their chip or sector erase).
int CmdErase(CliSession& session, const std::vector<std::string>& args) {
    if (const int status = session.SelectDevice(args[0]); status != 0)
        return status;
    CommandButton& button = session.program.form.EraseFlash_button;
    if (!button.Enabled || !button.Visible) {
        session.err << "voltrix-cli: " << button.Caption << " is not enabled for this device\n";
        return 1;
    }
    session.program.flash.eraseSector = session.options.sector;
    button.PerformClick();
    session.program.flash.eraseSector = -1;
    return ExitStatus(session.program.s.CommandOutcome);
}

// id [DEVICE]: the Show Flash Code ID# menu entry; with no device, every
// flash wiring in turn, naming the row of the part that answers.
int CmdId(CliSession& session, const std::vector<std::string>& args) {
    if (args.empty())
        return ProbeRows(session);
    if (const int status = session.SelectDevice(args[0]); status != 0)
        return status;
    MenuItem& entry = session.program.form.menuFlashShowCodeID;
    if (!entry.Enabled || !entry.Visible) {
        session.err << "voltrix-cli: " << entry.Caption << " is not enabled for this device\n";
        return 1;
    }
    entry.PerformClick();
    return ExitStatus(session.program.s.CommandOutcome);
}

}  // namespace voltrix::cli
