#include "operations/serial/serial_eeprom.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void SerialEeprom::ReadSerialCode() {}
void SerialEeprom::Read24CXX() {}
void SerialEeprom::Program24CXX() {}

}  // namespace voltrix
