#include <algorithm>
#include <ostream>
#include <string>

#include "app/program.h"
#include "buffers/buffer_state.h"
#include "cli/cli_session.h"
#include "cli/command_steps.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/page_text.h"

namespace voltrix::cli {

void ShowRange(CliSession& session, const std::uint8_t* bytes, std::uint32_t size,
               const ByteRange& range, const std::string& pageText) {
    JsonObject& json = session.report.Json();
    json.Add("address", static_cast<std::int64_t>(range.address));
    json.Add("length", static_cast<std::int64_t>(range.length));
    json.Add("data", HexDigits(bytes, range));
    std::string page = PageLines(pageText);
    // The view's page begins with a line break of its own.
    if (!page.empty() && page.front() == '\n')
        page.erase(0, 1);
    session.report.Text(range.wholePage ? page + "\n" : RangeLines(bytes, size, range));
}

// hexdump FILE [PAGE|ADDRESS] [--length N]: FILE goes through the window's
// own Open Code command, then the scroll bar moves to the page and the
// code page is printed.
int CmdHexdump(CliSession& session, const std::vector<std::string>& args) {
    Program& program = session.program;
    session.platform.SetNextFileName(args[0]);
    program.bufferHandlers.mnuFileOpenCode_Click();
    if (program.buffers.CodeBufferLoaded != 1) {
        ReportNotLoaded(session);
        return kExitFailed;
    }
    session.report.Json().Add("file_size", static_cast<std::int64_t>(program.buffers.CodeLength));

    ScrollBar& scroll = program.form.VScroll1;
    const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(
        program.buffers.CodeBuffer.size(), static_cast<std::size_t>(scroll.Max + 1) * 256));
    ByteRange range;
    if (const std::string why = ParseRange(args.size() > 1 ? args[1] : std::string(),
                                           session.options.length, size, scroll.Max, range);
        !why.empty()) {
        session.report.Error(why);
        return kExitUsage;
    }
    scroll.SetValue(range.page);
    ShowRange(session, program.buffers.CodeBuffer.data(), size, range,
              program.form.BufferDisplay.Text());
    return kExitSucceeded;
}

}  // namespace voltrix::cli
