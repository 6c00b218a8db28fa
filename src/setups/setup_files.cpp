#include "setups/setup_files.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void SetupFiles::Setup_Click() {}
void SetupFiles::SaveSetupClick(int /*slot*/) {}
void SetupFiles::LoadSetupClick(int /*slot*/) {}
void SetupFiles::SaveSetupRot(const std::string& /*fileName*/) {}
void SetupFiles::LoadSetupRot(const std::string& /*fileName*/) {}

}  // namespace voltrix
