#include "base/state.h"

namespace voltrix {

State::State()
    : CodeBuffer(kCodeBufferSize, 0),
      DataBuffer(kDataBufferSize, 0),
      ProgramImage(kProgramImageSize, 0),
      DevicePage(kDevicePageSize, 0) {}

}  // namespace voltrix
