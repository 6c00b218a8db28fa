#pragma once

// Drives voltrix.exe from another process, as an operator or an
// accessibility tool would: it finds the controls by their identifiers,
// clicks them with BM_CLICK and WM_COMMAND, and reads their captions,
// check states, enabled states, the log's lines and the difference list.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace voltrix::test {

class WindowDriver {
  public:
    // Starts voltrix.exe with the arguments and waits for its main window.
    WindowDriver(const std::wstring& exe, const std::vector<std::wstring>& args);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    bool Started() const { return main_ != nullptr; }
    HWND Main() const { return main_; }
    HWND Control(const char* name) const;

    std::string Text(HWND window) const;
    std::string Text(const char* name) const { return Text(Control(name)); }
    bool Enabled(const char* name) const;
    bool Visible(const char* name) const;
    bool Checked(const char* name) const;
    std::vector<std::string> LogLines() const;
    bool LogHas(const std::string& text) const;

    // The operator's acts; each returns at once, the program answers later.
    void Click(const char* name) const;
    void Command(const char* commandName) const;
    // Chooses a row of the device list by its name, and waits until the
    // window has taken it; false when there is no such row.
    bool ChooseDevice(const std::string& row) const;
    void Type(const char* name, const std::wstring& text) const;
    void PressEnter(const char* name) const;
    // Keys as the keyboard sends them, to the window in front.
    void PressKeys(const std::vector<WORD>& held, WORD key) const;

    // Waits until the condition holds or the program ends; false when it
    // did not come within the time a slow machine needs.
    bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 60000) const;
    // Whether the window runs an operator's command just now.
    bool CommandRunning() const;
    // How many commands it has run to their end.
    std::uintptr_t CommandsDone() const;
    // Waits until the window has run commands up to the count given and
    // runs none.
    bool WaitCommands(std::uintptr_t count) const;
    // Waits until no command runs and no dialog is open.
    bool WaitIdle() const;
    // A message box or dialog of the program, other than its main window.
    HWND WaitForDialog(DWORD timeoutMs = 60000) const;
    HWND OpenDialog() const;
    // The text of a message box.
    std::string DialogText(HWND dialog) const;
    // Presses a button of a dialog by its identifier (IDOK, IDYES, ...).
    void Answer(HWND dialog, int buttonId) const;
    // Answers every question a command asks with the button until idle.
    bool AnswerUntilIdle(int buttonId) const;

    // The rows a combo box lists, without the blanks at their ends.
    std::vector<std::string> ComboRows(const char* name) const;
    // The text of a part of the status bar: 0 the model's, 1 the progress.
    std::string StatusText(int part) const;
    // The rows of a list view: each row's columns.
    std::vector<std::vector<std::string>> ListRows(const char* name) const;

    // The exit status once the program has ended within the time; -1 if not.
    int WaitExit(DWORD timeoutMs = 60000) const;
    // The main window's pixels as they are on screen.
    bool SaveScreenshot(const std::string& pngPath) const;
    // How many of a control's pixels on screen are of the colour.
    std::size_t PixelsOfColor(const char* name, COLORREF color) const;

  private:
    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
};

// Names in UTF-16 for the Windows calls, and back.
std::wstring Wide(const std::string& s);
std::string Narrow(const std::wstring& s);
// Without the blanks at its end.
std::string Trimmed(std::string text);

}  // namespace voltrix::test
