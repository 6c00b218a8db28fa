#include "app/startup.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void Startup::Form_Load() {}
void Startup::Form_Unload() {}

}  // namespace voltrix
