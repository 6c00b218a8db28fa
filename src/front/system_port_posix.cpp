#include "front/system_port.h"

#include "hardware/ports/direct_port.h"
#include "hardware/ports/no_port.h"
#include "hardware/ports/ppdev_port.h"
#include "hardware/ports/ppdev_system.h"

namespace voltrix {

bool OpenSystemPort(const BoardOption& parsed, BoardSession& session, std::string& error) {
    switch (parsed.kind) {
        case BoardOption::Kind::kNone:
            session.port = std::make_unique<ports::NoPort>(
                "Port access is switched off (board none); no board can be found.");
            session.description = "no board";
            return true;
        case BoardOption::Kind::kInpout:
            error = "board inpout (the InpOut32 port driver) exists only on Windows; use ppdev";
            return false;
        case BoardOption::Kind::kDirect:
            session.port = std::make_unique<ports::DirectPort>();
            session.description = "direct port I/O";
            return true;
        case BoardOption::Kind::kPpdev:
            session.port = std::make_unique<ports::PpdevPort>(
                std::make_unique<ports::LinuxPpdevSystem>(), parsed.device);
            session.description = parsed.device.empty() ? "ppdev" : "ppdev " + parsed.device;
            return true;
        default:
            break;
    }
    // auto: ppdev when some /dev/parportN sits at a standard base, otherwise
    // no access, with ppdev's reason. Direct I/O is never tried on its own.
    auto ppdev = std::make_unique<ports::PpdevPort>(std::make_unique<ports::LinuxPpdevSystem>());
    const bool any = !ppdev->DeviceAt(0x378).empty() || !ppdev->DeviceAt(0x278).empty() ||
                     !ppdev->DeviceAt(0x3BC).empty();
    if (any) {
        session.port = std::move(ppdev);
        session.description = "ppdev";
    } else {
        session.port = std::make_unique<ports::NoPort>(ppdev->AccessProblem());
        session.description = "no board";
    }
    return true;
}

}  // namespace voltrix
