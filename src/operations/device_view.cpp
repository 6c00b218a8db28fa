#include "operations/device_view.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void DeviceView::Display_button_Click() {}
void DeviceView::DisplayEprom() {}

}  // namespace voltrix
