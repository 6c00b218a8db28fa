// voltrix.exe: the window on Windows.
#include "win/windows_api.h"

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/window_program.h"
#include "base/os/os_wide_windows.h"
#include "base/stop_request.h"
#include "base/version.h"
#include "front/board_choice.h"
#include "front/program_folders.h"
#include "front/settings_store.h"
#include "front/stop_signals.h"
#include "win/dpi.h"
#include "win/main_frame.h"
#include "win/win_platform.h"
#include "win/window_command_line.h"

namespace {

// Word 0 is the program's name, so the loop starts at 1. Windows splits the line in UTF-16, and
// each word is narrowed into a string of its own.
std::vector<std::string> ArgumentsAfterName() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(voltrix::os::Narrow(words[i]));
    // The array and its words share one block, so a single LocalFree releases them all, once each
    // word has been copied.
    LocalFree(words);
    return args;
}

// Started from a console (or a script) the answer goes to its output;
// started from a menu, nobody reads that, so it shows in a box.
void Say(const std::string& text, bool problem) {
    HANDLE out = GetStdHandle(problem ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD written = 0;
    // The box is the fallback both for a missing handle and for a write that fails.
    if (out && out != INVALID_HANDLE_VALUE &&
        WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        return;
    MessageBoxW(nullptr, voltrix::os::Widen(text).c_str(), L"voltrix",
                problem ? MB_ICONERROR | MB_OK : MB_ICONINFORMATION | MB_OK);
}

std::string ExecutableFolder() {
    // 32768 characters hold the longest path Windows allows; the resize then cuts the string to
    // the length reported. A failed call reports 0, which leaves no slash to find and so gives
    // ".".
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    const std::size_t slash = path.find_last_of(L"\\/");
    return voltrix::os::Narrow(slash == std::wstring::npos ? L"." : path.substr(0, slash));
}

}  // namespace

// Exits with 2 when the command line is wrong or the board cannot be opened, 1 when the window
// cannot be created, 0 after help or version, and otherwise with the message loop's status or that
// of a stop signal.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    voltrix::win::WindowCommandLine options;
    std::string error;
    if (!voltrix::win::ParseWindowCommandLine(ArgumentsAfterName(), options, error)) {
        Say("voltrix: " + error + " (voltrix --help lists the options)\n", true);
        return 2;
    }
    if (options.help) {
        Say(voltrix::win::WindowCommandLineHelp(), false);
        return 0;
    }
    if (options.version) {
        Say(std::string("voltrix ") + voltrix::kProgramVersion + "\n", false);
        return 0;
    }

    // DPI awareness has to be set before the main window exists, since Windows fixes a window's
    // scaling when it is created.
    voltrix::win::BecomeDpiAware();
    // The trackbar, progress bar, status bar and list view classes must be registered first, or
    // creating those controls fails.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES |
                                                       ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS |
                                                       ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    voltrix::InstallStopSignals();

    // The window's socket trace can also be switched on for good in the
    // settings store: [Settings] TraceFile=C:\path\to\socket.vcd.
    if (options.board.traceFile.empty())
        options.board.traceFile =
            voltrix::SettingsStore().Get("Settings", "TraceFile").value_or("");
    // Declared before the platform, the program and the frame, so it is destroyed after them; the
    // program works through its port.
    auto board = voltrix::OpenBoard(options.board, error);
    if (!board) {
        Say("voltrix: " + error + "\n", true);
        return 2;
    }
    const voltrix::ProgramFolders folders = voltrix::FindProgramFolders(ExecutableFolder());
    voltrix::win::WinPlatform platform(folders.data);
    platform.UseBoard(*board);
    // A model folder that came with the board is kept, unless folders.named is set.
    if (board->portModelFolder.empty() || folders.named) {
        platform.SetPortModelFolder(folders.portModel);
        voltrix::PreparePortModelFolder(folders);
    }
    // The window model and the state record are large; keep them off the stack.
    auto program = std::make_unique<voltrix::Program>(platform, *board->port);
    voltrix::PrepareForWindow(*program, options.fast);
    auto frame = std::make_unique<voltrix::win::MainFrame>(*program, platform);
    if (!frame->StartAndShow(options.file, showCommand)) {
        Say("voltrix: the window could not be created\n", true);
        return 1;
    }
    // An access problem does not end the program: the window is already up, and its message loop
    // starts once the box is answered.
    if (const std::string problem = board->port->AccessProblem(); !problem.empty())
        platform.MessageBox(problem, "voltrix", voltrix::MsgButtons::Ok,
                            voltrix::MsgIcon::Exclamation, 1);
    int status = frame->Run();
    // If the loop ends with the form still loaded, the program is stopped here, while the frame
    // still exists.
    if (program->form.Loaded)
        program->Stop();
    // A stop signal's exit status replaces the one from Run().
    if (voltrix::StopSignal() != 0)
        status = voltrix::StopExitStatus();
    // The frame refers to the program and the platform, so it goes while both live, and before the
    // board is closed. Trouble in closing is told but leaves the status as it is.
    frame.reset();
    if (const std::string problems = board->Close(); !problems.empty())
        Say("voltrix: " + problems + "\n", true);
    return status;
}
