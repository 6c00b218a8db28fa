#pragma once

#include <string>

namespace voltrix {

struct MainForm;
struct SelectionState;
class Dialogs;
class Reporter;

// Tools > Range...: the address range the window's next device commands
// keep to, typed as the command line takes its numbers (256, 0x100 or
// 100h), and the label beside the device that shows it. A new device
// selection clears it.
class RangeControls {
  public:
    RangeControls(MainForm& form, SelectionState& selection, Dialogs& dialogs, Reporter& report)
        : form_(form), selection_(selection), dialogs_(dialogs), report_(report) {}

    // What the dialog proposes: the range in force, or the whole device.
    std::string ProposedStart() const;
    std::string ProposedEnd() const;
    // The typed first and last address (the last included); both empty
    // gives the whole device again. A text that is not a number, or a range
    // the device cannot hold, is refused in a box saying why; false then.
    bool Apply(const std::string& start, const std::string& end);
    // Back to the whole device.
    void Clear();

  private:
    void ShowRange();

    MainForm& form_;
    SelectionState& selection_;
    Dialogs& dialogs_;
    Reporter& report_;
};

}  // namespace voltrix
