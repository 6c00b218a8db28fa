#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/window_program.h"
#include "base/stop_request.h"
#include "base/version.h"
#include "front/board_choice.h"
#include "front/program_folders.h"
#include "front/settings_store.h"
#include "front/stop_signals.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/window_options.h"

namespace {

void NameTheApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("voltrix"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(voltrix::kProgramVersion));
}

// -V is --version, as for voltrix-cli (Qt's own parser knows only -v).
std::vector<std::string> ArgumentsAfterName() {
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments().mid(1))
        args.push_back(a == QStringLiteral("-V") ? std::string("--version") : a.toStdString());
    return args;
}

// The command line is read before any display is opened, so --help,
// --version and a mistyped option answer over ssh and in scripts too.
std::optional<int> ReadCommandLine(int argc, char** argv, voltrix::gui::WindowOptions& options) {
    QCoreApplication core(argc, argv);
    NameTheApplication();
    std::string error;
    if (!voltrix::gui::ParseWindowOptions(voltrix::gui::WithoutToolkitOptions(ArgumentsAfterName()),
                                          options, error)) {
        std::cerr << "voltrix: " << error << " (voltrix --help lists the options)\n";
        return 2;
    }
    if (options.help) {
        std::cout << voltrix::gui::WindowHelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "voltrix " << voltrix::kProgramVersion << "\n";
        return 0;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    voltrix::gui::WindowOptions options;
    if (const std::optional<int> status = ReadCommandLine(argc, argv, options))
        return *status;

    QApplication app(argc, argv);
    voltrix::InstallStopSignals();
    NameTheApplication();
    std::string error;
    // The window's socket trace can also be switched on for good in the
    // settings store: [Settings] TraceFile=/path/to/socket.vcd.
    if (options.board.traceFile.empty())
        options.board.traceFile =
            voltrix::SettingsStore().Get("Settings", "TraceFile").value_or("");
    auto board = voltrix::OpenBoard(options.board, error);
    if (!board) {
        // Started from a desktop menu nobody reads stderr: say it in a box too.
        std::cerr << "voltrix: " << error << "\n";
        QMessageBox::critical(nullptr, QStringLiteral("voltrix"), QString::fromStdString(error));
        return 2;
    }

    const voltrix::ProgramFolders folders =
        voltrix::FindProgramFolders(QApplication::applicationDirPath().toStdString());
    voltrix::gui::QtPlatform platform(folders.data);
    // The virtual board keeps its own port/model file, unless the program
    // folder is named for the run.
    platform.UseBoard(*board);
    if (board->portModelFolder.empty() || folders.named) {
        platform.SetPortModelFolder(folders.portModel);
        voltrix::PreparePortModelFolder(folders);
    }
    // The window model and the state record are large; keep them off the stack.
    auto programPtr = std::make_unique<voltrix::Program>(platform, *board->port);
    voltrix::Program& program = *programPtr;
    voltrix::PrepareForWindow(program, options.fast);
    voltrix::gui::MainWindow window(program, platform);
    window.StartAndShow(options.file);
    if (const std::string problem = board->port->AccessProblem(); !problem.empty())
        std::cerr << "voltrix: " << problem << "\n";

    int status = QApplication::exec();
    if (program.form.Loaded)
        program.Stop();
    if (voltrix::StopSignal() != 0) {
        std::cerr << "voltrix: stopped by " << voltrix::StopSignalName() << "; the board is idle\n";
        status = voltrix::StopExitStatus();
    }
    return status;
}
