#include <ostream>

#include "base/number_text.h"
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/result_text.h"

namespace voltrix::cli {

// Searches the three ports as the TestPort button does, and says what it
// found.
int CmdDetect(CliSession& session, const std::vector<std::string>&) {
    const DetectResult detected = session.api.Detect();
    const BoardRecord& board = detected.board;
    if (!detected.Found()) {
        const std::string& problem = board.accessProblem;
        session.report.Error(problem.empty() ? NoBoardText() : NoPortAccessText(problem));
        return kExitFailed;
    }
    const std::string port = HexTextH(static_cast<std::uint32_t>(board.foundPort));
    session.report.Json().Add("model", static_cast<int>(board.model));
    session.report.Json().Add("port", port);
    session.report.Result("Found a model " + std::to_string(board.model) + " board on " + port);
    return kExitSucceeded;
}

}  // namespace voltrix::cli
