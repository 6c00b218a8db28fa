#include "operations/program_command.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void ProgramCommand::Program_button_Click() {}
void ProgramCommand::ProgramCode() {}
void ProgramCommand::ProgramData() {}

}  // namespace voltrix
