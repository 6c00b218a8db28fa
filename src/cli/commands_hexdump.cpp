#include <ostream>
#include <string>

#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/page_text.h"

namespace voltrix::cli {

// hexdump FILE [PAGE]: FILE goes through the window's own Open Code command,
// then the scroll bar moves to PAGE and the code page is printed.
int CmdHexdump(CliSession& session, const std::vector<std::string>& args) {
    Program& program = session.program;
    session.platform.SetNextFileName(args[0]);
    program.files.mnuFileOpenCode_Click();
    if (program.s.CodeBufferLoaded != 1)
        return 1;

    ScrollBar& scroll = program.form.VScroll1;
    int page = 0;
    if (args.size() > 1 && (!ParsePage(args[1], page) || page > scroll.Max)) {
        session.err << "voltrix-cli: PAGE must be 0.." << scroll.Max << "\n";
        return 2;
    }
    scroll.SetValue(page);

    session.out << PageLines(program.form.BufferDisplay.Text()) << "\n";
    return 0;
}

}  // namespace voltrix::cli
