#include <QApplication>
#include <QMessageBox>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/version.h"
#include "front/board_choice.h"
#include "front/settings_store.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/window_options.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("voltrix"));
    QApplication::setApplicationVersion(QString::fromLatin1(voltrix::kProgramVersion));

    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1))
        args.push_back(a.toStdString());
    voltrix::gui::WindowOptions options;
    std::string error;
    if (!voltrix::gui::ParseWindowOptions(args, options, error)) {
        std::cerr << "voltrix: " << error << "\n" << voltrix::gui::WindowUsage();
        return 2;
    }
    if (options.help) {
        std::cout << voltrix::gui::WindowUsage();
        return 0;
    }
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

    voltrix::gui::QtPlatform platform(QApplication::applicationDirPath().toStdString());
    platform.UseBoard(*board);
    // The window model and the state record are large; keep them off the stack.
    auto programPtr = std::make_unique<voltrix::Program>(platform, *board->port);
    voltrix::Program& program = *programPtr;
    voltrix::gui::MainWindow window(program, platform);
    window.StartAndShow();
    if (const std::string problem = board->port->AccessProblem(); !problem.empty())
        std::cerr << "voltrix: " << problem << "\n";

    const int status = QApplication::exec();
    if (program.form.Loaded)
        program.Stop();
    return status;
}
