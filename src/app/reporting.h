#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Registers;
struct Label;

// The system log, the indicator labels, the error alert and the sounds.
class Reporting {
  public:
    Reporting(Context& ctx, Registers& regs) : ctx_(ctx), regs_(regs) {}

    // Appends CR LF, the time of day, ">  " and the message to the log.
    void LogMessage(const std::string& message);
    void ErrorIndicatorOn();
    void ErrorIndicatorOff();
    void ProgramIndicatorOn();
    void ProgramIndicatorOff();
    void DataFlowIndicatorOn();
    void DataFlowIndicatorOff();
    // Lights ERROR and blocks Program, Verify, Read and Display until the
    // operator clicks the label.
    void RaiseErrorAlert();
    void Error_label_Click();
    void PlaySoundEvent(const std::string& key);
    void SystemLog_Change();
    void SystemLog_DblClick();

  private:
    void SetIndicator(Label& label, bool on);

    Context& ctx_;
    Registers& regs_;
};

}  // namespace voltrix
