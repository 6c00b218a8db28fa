#include "operations/serial/serial_bus.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void SerialBus::Start24CXX() {}
void SerialBus::Stop24CXX() {}
void SerialBus::SendByte24CXX() {}
void SerialBus::SendByteAck24CXX() {}
void SerialBus::WaitAck24CXX() {}
void SerialBus::ReadByte24CXX() {}

}  // namespace voltrix
