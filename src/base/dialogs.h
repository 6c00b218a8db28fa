#pragma once

#include <string>

namespace voltrix {

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// The window's side of the program: the boxes and dialogs that ask the
// operator, the help viewer, the system-information tool, and the repaint
// point of a long operation.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // defaultButton counts from 1, as the desktop message box does.
    virtual MsgAnswer MessageBox(const std::string& text, const std::string& title,
                                 MsgButtons buttons, MsgIcon icon, int defaultButton) = 0;
    // An empty answer stands for both an empty entry and Cancel.
    virtual std::string InputBox(const std::string& prompt, const std::string& title) = 0;
    // Both return the chosen path, or "" when the dialog was cancelled.
    virtual std::string OpenFileDialog(const std::string& title, const std::string& filter) = 0;
    virtual std::string SaveFileDialog(const std::string& title, const std::string& filter) = 0;

    // Opens the help viewer at its contents (search == false) or at its
    // search field. Returns false with error filled when it cannot.
    virtual bool ShowHelp(const std::string& helpFile, bool search, std::string& error) = 0;
    // Starts a system-information tool; false when none is available.
    virtual bool LaunchSystemInfo() = 0;

    // Lets the window repaint the indicators, progress bar and log during a
    // long operation. Cheap to call often: the window limits its own rate.
    virtual void Refresh() = 0;
};

}  // namespace voltrix
