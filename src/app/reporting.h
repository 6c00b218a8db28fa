#pragma once

#include <string>

#include "base/clock.h"
#include "base/context.h"
#include "base/dialogs.h"
#include "base/program_paths.h"
#include "base/reporter.h"
#include "base/settings.h"
#include "base/sound_player.h"

namespace voltrix {

struct MainForm;
class Registers;
struct Label;

// The system log, the indicator labels, the error alert and the sounds: the
// window's side of what the subsystems report.
class Reporting final : public Reporter {
  public:
    Reporting(Context& ctx, Clock& clock, Dialogs& dialogs, Settings& settings, SoundPlayer& sounds,
              ProgramPaths& paths, MainForm& form, Registers& regs)
        : ctx_(ctx),
          clock_(clock),
          dialogs_(dialogs),
          settings_(settings),
          sounds_(sounds),
          paths_(paths),
          form_(form),
          regs_(regs) {}

    void LogMessage(const std::string& message) override;
    void ErrorIndicatorOn() override;
    void ErrorIndicatorOff() override;
    void ProgramIndicatorOn() override;
    void ProgramIndicatorOff() override;
    void DataFlowIndicatorOn() override;
    void DataFlowIndicatorOff() override;
    // Lights ERROR and blocks Program, Verify, Read and Display until the
    // operator clicks the label; the click gives them back their states.
    void RaiseErrorAlert() override;
    void Error_label_Click();
    bool ErrorAlertRaised() const override;
    void PlaySoundEvent(Sound sound) override;
    void SystemLog_Change();
    void SystemLog_DblClick();

  private:
    void SetIndicator(Label& label, bool on);

    Context& ctx_;
    Clock& clock_;
    Dialogs& dialogs_;
    Settings& settings_;
    SoundPlayer& sounds_;
    ProgramPaths& paths_;
    MainForm& form_;
    Registers& regs_;
    // The Enabled states of the blocked buttons, as the alert found them.
    struct SavedEnabled {
        bool program = false;
        bool verify = false;
        bool read = false;
        bool display = false;
    } saved_;
};

}  // namespace voltrix
