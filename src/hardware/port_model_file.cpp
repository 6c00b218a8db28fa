#include "hardware/port_model_file.h"

#include "app/state.h"
#include "app/main_form.h"

namespace voltrix {

void PortModelFile::SavePortModelFile() {}
void PortModelFile::LoadPortModelFile() {}

}  // namespace voltrix
