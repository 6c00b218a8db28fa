#include "front/system_port.h"

#include "hardware/ports/inpout_port.h"
#include "hardware/ports/no_port.h"

namespace voltrix {

bool OpenSystemPort(const BoardOption& parsed, BoardSession& session, std::string& error) {
    switch (parsed.kind) {
        case BoardOption::Kind::kNone:
            session.port = std::make_unique<ports::NoPort>(
                "Port access is switched off (board none); no board can be found.");
            session.description = "no board";
            return true;
        case BoardOption::Kind::kDirect:
        case BoardOption::Kind::kPpdev:
            error = std::string("board ") +
                    (parsed.kind == BoardOption::Kind::kDirect ? "direct" : "ppdev") +
                    " exists only on Linux; on Windows use inpout (the InpOut32 port driver)";
            return false;
        default:
            break;
    }
    // inpout, and auto: Windows reaches the LPT registers only through a
    // kernel driver, and InpOut32 is the one LPT tools install.
    auto inpout = std::make_unique<ports::InpoutPort>();
    if (const std::string problem = inpout->AccessProblem(); !problem.empty()) {
        session.port = std::make_unique<ports::NoPort>(problem);
        session.description = "no board";
    } else {
        session.port = std::move(inpout);
        session.description = "inpout";
    }
    return true;
}

}  // namespace voltrix
