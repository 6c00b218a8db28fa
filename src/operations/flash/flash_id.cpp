#include "operations/flash/flash_id.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void FlashId::ReadFlashID() {}
void FlashId::ProbeFlashID() {}
void FlashId::menuFlashShowCodeID_Click() {}

}  // namespace voltrix
