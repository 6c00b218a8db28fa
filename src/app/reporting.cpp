#include "app/reporting.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void Reporting::LogMessage(const std::string& /*message*/) {}
void Reporting::ErrorIndicatorOn() {}
void Reporting::ErrorIndicatorOff() {}
void Reporting::ProgramIndicatorOn() {}
void Reporting::ProgramIndicatorOff() {}
void Reporting::DataFlowIndicatorOn() {}
void Reporting::DataFlowIndicatorOff() {}
void Reporting::RaiseErrorAlert() {}
void Reporting::Error_label_Click() {}
void Reporting::PlaySoundEvent(const std::string& /*key*/) {}
void Reporting::SystemLog_Change() {}
void Reporting::SystemLog_DblClick() {}

}  // namespace voltrix
