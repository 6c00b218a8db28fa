#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Registers;

class Reporting {
public:
    Reporting(Context& ctx, Registers& regs) : ctx_(ctx), regs_(regs) {}

    void LogMessage(const std::string& message);
    void ErrorIndicatorOn();
    void ErrorIndicatorOff();
    void ProgramIndicatorOn();
    void ProgramIndicatorOff();
    void DataFlowIndicatorOn();
    void DataFlowIndicatorOff();
    void RaiseErrorAlert();
    void Error_label_Click();
    void PlaySoundEvent(const std::string& key);
    void SystemLog_Change();
    void SystemLog_DblClick();

private:
    Context& ctx_;
    Registers& regs_;
};

}  // namespace voltrix
