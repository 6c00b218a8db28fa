#include "base/state.h"

namespace voltrix {

State::State() : DevicePage(kDevicePageSize, 0) {}

}  // namespace voltrix
