#include "hardware/detector.h"

#include "app/state.h"
#include "app/main_form.h"

namespace voltrix {

void Detector::TestHardware_button_Click() {}
void Detector::CheckHardware() {}
void Detector::ReportHardwareFound() {}
void Detector::LPTSelection_Click(int /*index*/) {}
void Detector::ForceVoltrix4_Click() {}
void Detector::ForceVoltrix5_Click() {}
void Detector::ForceVoltrix6_Click() {}

}  // namespace voltrix
