#pragma once

#include <QObject>

#include <functional>

namespace voltrix::gui {

// Keeps the operator's input away from the window while a command runs,
// so a click made during a long read never starts a second command. Only
// the Stop button and the Esc key get through, to the stop action. Dialogs
// opened by the command take input as usual.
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
    // The one widget that takes clicks while a command runs, and what Esc
    // and that widget do.
    void SetStopControl(QObject* stopWidget, std::function<void()> stop) {
        stopWidget_ = stopWidget;
        stop_ = std::move(stop);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Blocking() const { return commands_ > 0 && dialogs_ == 0; }
    int commands_ = 0;
    int dialogs_ = 0;
    bool repainted_ = false;
    QObject* stopWidget_ = nullptr;
    std::function<void()> stop_;
};

}  // namespace voltrix::gui
