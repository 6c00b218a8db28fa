#include "devices/programming_options.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void ProgrammingOptions::Voltage_button_Click(int /*index*/) {}
void ProgrammingOptions::Slider1_Change() {}
void ProgrammingOptions::ApplyProgramSpeed() {}
void ProgrammingOptions::BuildProgramImage() {}

}  // namespace voltrix
