#pragma once

#include <QObject>

namespace voltrix::gui {

// Keeps the operator's input away from the window while a command runs.
// The command repaints through processEvents(ExcludeUserInputEvents), which
// leaves mouse and key events queued; once the command ends they are
// dropped here, so a click made during a long read never starts a second
// command. Dialogs opened by the command take input as usual.
class InputGate : public QObject {
  public:
    InputGate();
    ~InputGate() override;

    void BeginCommand() { ++commands_; }
    void EndCommand();
    void BeginDialog() { ++dialogs_; }
    void EndDialog() { --dialogs_; }
    bool CommandRunning() const { return commands_ > 0; }
    // Marks that the running command let the window repaint, so input may
    // have queued up behind it.
    void NoteRepaint() { repainted_ = true; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Blocking() const { return commands_ > 0 && dialogs_ == 0; }
    int commands_ = 0;
    int dialogs_ = 0;
    bool repainted_ = false;
};

}  // namespace voltrix::gui
