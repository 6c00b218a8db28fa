/*
 * Allocates the code, data and program image buffers at fixed sizes, zero-filled.
 */
#include "base/buffer_state.h"

namespace voltrix {

BufferState::BufferState()
    : CodeBuffer(kCodeBufferSize, 0),
      DataBuffer(kDataBufferSize, 0),
      ProgramImage(kProgramImageSize, 0) {}

}  // namespace voltrix
