/*
 * Turns the program's argument words into a WindowOptions, with a Qt command-line parser doing the
 * syntax and this code copying the results into plain strings and flags. A separate filter drops
 * the words meant for the Qt toolkit; it has to run before parsing, because the parser does not
 * define those options and rejects unknown ones. Parsing and help text each build a fresh parser,
 * so no state carries over between calls.
 */
#include "gui/window_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <memory>

namespace voltrix::gui {

namespace {

QString Q(const char* s) {
    return QString::fromLatin1(s);
}

// One parser for parsing and for the help text, so they never disagree.
struct WindowParser {
    // Must stay the first member: members are initialised in declaration order, and the help and
    // version initialisers below already call into it.
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption board{Q("board"),
                             Q("The board: virtual[:MODEL][@PORT], ppdev[:DEVICE], direct or "
                               "none (default: the Board setting, else auto)."),
                             Q("BOARD")};
    QCommandLineOption chip{Q("chip"), Q("Virtual board: the chip in its socket."), Q("NAME")};
    QCommandLineOption socket{Q("socket"), Q("Virtual board: keep the chip's contents in FILE."),
                              Q("FILE")};
    QCommandLineOption fault{Q("fault"), Q("Virtual board: a fault to inject (repeatable)."),
                             Q("FAULT")};
    QCommandLineOption trace{Q("trace"), Q("Virtual board: write the socket lines to a VCD file."),
                             Q("FILE")};
    QCommandLineOption fast{
        Q("fast"), Q("Each chip cycle in the fewest port accesses that keep its datasheet times.")};

    WindowParser() {
        parser.setApplicationDescription(
            Q("Control program for the VOLTRIX parallel-port memory-chip programmers."));
        // Makes "-chip X" mean the same as "--chip X"; by default Qt would read the single dash as
        // the bundled short options c, h, i and p.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        // Help and version are absent here because their initialisers have already registered
        // them.
        for (const QCommandLineOption* o : {&board, &chip, &socket, &fault, &trace, &fast})
            parser.addOption(*o);
        parser.addPositionalArgument(Q("FILE"), Q("A code file to open at start."), Q("[FILE]"));
    }
};

}  // namespace

bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options,
                        std::string& error) {
    WindowParser p;
    // The parser skips the first word as the program's name, so without this placeholder the first
    // real argument would be lost.
    QStringList list{Q("voltrix")};
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    // parse() only reports failure, whereas process() would print a message and exit by itself. On
    // this return options is still unchanged.
    if (!p.parser.parse(list)) {
        error = p.parser.errorText().toStdString();
        return false;
    }
    // addHelpOption() also registers help-all but returns only the help option, so the second one
    // is queried by name.
    options.help = p.parser.isSet(p.help) || p.parser.isSet(Q("help-all"));
    options.version = p.parser.isSet(p.version);
    options.fast = p.parser.isSet(p.fast);
    // Writes only when the option was given, so a value already in options survives otherwise. For
    // a repeated option the last one wins: "--chip A --chip B" stores B.
    auto value = [&p](const QCommandLineOption& o, std::string& into) {
        if (p.parser.isSet(o))
            into = p.parser.value(o).toStdString();
    };
    value(p.board, options.board.boardText);
    value(p.chip, options.board.chip);
    value(p.socket, options.board.socketFile);
    value(p.trace, options.board.traceFile);
    // Faults are appended in command-line order, after any already in the list.
    for (const QString& f : p.parser.values(p.fault))
        options.board.faults.push_back(f.toStdString());
    const QStringList files = p.parser.positionalArguments();
    // The options above have already been stored by now, so a false return from here leaves them
    // filled in.
    if (files.size() > 1) {
        error = "only one file can be opened at start, got " + std::to_string(files.size());
        return false;
    }
    if (!files.isEmpty())
        options.file = files.front().toStdString();
    return true;
}

std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& args) {
    // The options QGuiApplication and QApplication document, with one or
    // two leading dashes; the first group takes a value.
    static const char* const kWithValue[] = {"platform",
                                             "platformpluginpath",
                                             "platformtheme",
                                             "plugin",
                                             "qwindowgeometry",
                                             "qwindowicon",
                                             "qwindowtitle",
                                             "display",
                                             "geometry",
                                             "style",
                                             "stylesheet",
                                             "session",
                                             "name",
                                             "title",
                                             "qmljsdebugger"};
    static const char* const kFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    // Gives the bare option name: "--style=fusion" and "-style" both become "style". Plain words,
    // a lone "-" and "--" give an empty name, which matches nothing in the tables and is therefore
    // kept.
    auto name = [](const std::string& arg) -> std::string {
        if (arg.size() < 2 || arg[0] != '-' || arg == "--")
            return {};
        const std::string bare = arg.substr(arg[1] == '-' ? 2 : 1);
        return bare.substr(0, bare.find('='));
    };
    std::vector<std::string> kept;
    // An index loop, because a separate value has to be skipped along with its option: "-style",
    // "fusion", "--fast" leaves just "--fast". If the option is the last word, the extra step
    // simply ends the loop.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string n = name(args[i]);
        bool toolkit = false;
        for (const char* v : kWithValue)
            if (n == v) {
                toolkit = true;
                // "-style fusion" takes the next word; "-style=fusion" not.
                if (args[i].find('=') == std::string::npos)
                    ++i;
            }
        for (const char* f : kFlags)
            toolkit = toolkit || n == f;
        // After a skipped value i already points at that value, or past the end, so args[i] may be
        // read only when no toolkit option matched.
        if (!toolkit)
            kept.push_back(args[i]);
    }
    return kept;
}

std::string WindowHelpText() {
    WindowParser p;
    return p.parser.helpText().toStdString();
}

}  // namespace voltrix::gui
