#include <algorithm>
#include <ostream>
#include <string>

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

// hexdump FILE [PAGE|ADDRESS] [--length N]: FILE is loaded as Open Code
// loads it, then the code view moves to the page and the page is printed.
int CmdHexdump(CliSession& session, const std::vector<std::string>& args) {
    const LoadResult loaded = session.api.LoadCode(args[0], session.options.format);
    if (!loaded.loaded) {
        ReportNotLoaded(session);
        return kExitFailed;
    }
    session.report.Json().Add("file_size", static_cast<std::int64_t>(loaded.codeLength));

    const CodeViewRecord view = session.api.CodeView();
    ByteRange range;
    if (const std::string why = ParseRange(args.size() > 1 ? args[1] : std::string(),
                                           session.options.length, view.size, view.lastPage, range);
        !why.empty()) {
        session.report.Error(why);
        return kExitUsage;
    }
    const PageResult page = session.api.ShowCodePage(range.page);
    ShowRange(session, session.api.CodeBytes(), view.size, range, page.text);
    return kExitSucceeded;
}

}  // namespace voltrix::cli
