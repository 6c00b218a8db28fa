#include "buffers/program_image.h"

#include <cassert>

#include "base/buffer_state.h"

namespace voltrix {

void BuildProgramImage(BufferState& buffers, std::int32_t deviceSize, ByteLane lane) {
    const std::int32_t size = deviceSize;
    assert(size >= 0 && size < static_cast<std::int32_t>(buffers.ProgramImage.size()));
    std::uint8_t* image = buffers.ProgramImage.data();
    const std::uint8_t* code = buffers.CodeBuffer.data();
    switch (lane) {
        case ByteLane::Both:
            for (std::int32_t n = 0; n < size; ++n)
                image[n] = code[n];
            buffers.ProgramLength = size;
            break;
        // The lanes serve 8-bit chips that hold one half of a 16-bit image.
        case ByteLane::High:
            for (std::int32_t n = 0; n < size; n += 2)
                image[n / 2] = code[n + 1];
            buffers.ProgramLength = size / 2;
            break;
        case ByteLane::Low:
            for (std::int32_t n = 0; n < size; n += 2)
                image[n / 2] = code[n];
            buffers.ProgramLength = size / 2;
            break;
    }
}

}  // namespace voltrix
