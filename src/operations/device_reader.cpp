#include "operations/device_reader.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void DeviceReader::Read_button_Click() {}
void DeviceReader::ReadCode() {}
void DeviceReader::ReadParallelCode() {}
void DeviceReader::ReadData() {}

}  // namespace voltrix
