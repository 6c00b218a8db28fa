#include "devices/device_selection.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void DeviceSelection::Device_Click() {}
void DeviceSelection::ResetDeviceControls() {}

}  // namespace voltrix
