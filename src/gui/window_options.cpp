#include "gui/window_options.h"

namespace voltrix::gui {

const char* WindowUsage() {
    return "usage: voltrix [--board virtual[:MODEL][@PORT]|ppdev[:DEVICE]|direct|none]\n"
           "               [--socket FILE] [--chip NAME] [--fault FAULT] [--trace FILE]\n";
}

bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options,
                        std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            options.help = true;
            continue;
        }
        std::string* into = nullptr;
        std::string fault;
        if (a == "--board")
            into = &options.board.boardText;
        else if (a == "--chip")
            into = &options.board.chip;
        else if (a == "--socket")
            into = &options.board.socketFile;
        else if (a == "--trace")
            into = &options.board.traceFile;
        else if (a == "--fault")
            into = &fault;
        if (!into) {
            error = "unknown option " + a;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option " + a + " needs a value";
            return false;
        }
        *into = args[++i];
        if (into == &fault)
            options.board.faults.push_back(fault);
    }
    return true;
}

}  // namespace voltrix::gui
