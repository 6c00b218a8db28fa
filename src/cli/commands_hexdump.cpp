#include <ostream>
#include <string>

#include "cli/cli_session.h"
#include "cli/commands.h"

namespace voltrix::cli {

namespace {

bool ParsePage(const std::string& text, int& page) {
    if (text.empty() || text.size() > 9)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    page = std::stoi(text);
    return true;
}

}  // namespace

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

    const std::string& text = program.form.BufferDisplay.Text();
    std::string printed;
    printed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            printed += '\n';
            ++i;
        } else {
            printed += text[i];
        }
    }
    session.out << printed << "\n";
    return 0;
}

}  // namespace voltrix::cli
