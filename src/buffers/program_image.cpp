#include "buffers/program_image.h"

#include <cassert>

#include "base/buffer_state.h"

namespace voltrix {

void BuildProgramImage(BufferState& buffers, std::int32_t deviceSize, ByteLane lane) {
    const std::int32_t size = deviceSize;
    assert(size >= 0 && size < static_cast<std::int32_t>(buffers.ProgramImage.size()));
    assert(2 * static_cast<std::size_t>(size) <= buffers.CodeBuffer.size());
    std::uint8_t* image = buffers.ProgramImage.data();
    const std::uint8_t* code = buffers.CodeBuffer.data();
    switch (lane) {
        case ByteLane::Both:
            for (std::int32_t n = 0; n < size; ++n)
                image[n] = code[n];
            buffers.ProgramLength = size;
            break;
        // The lanes serve 8-bit chips that hold one half of a 16-bit image:
        // a chip of size bytes takes its lane of the first 2 x size bytes,
        // the odd (high) or the even (low) ones.
        case ByteLane::High:
            for (std::int32_t k = 0; k < size; ++k)
                image[k] = code[2 * k + 1];
            buffers.ProgramLength = size;
            break;
        case ByteLane::Low:
            for (std::int32_t k = 0; k < size; ++k)
                image[k] = code[2 * k];
            buffers.ProgramLength = size;
            break;
    }
}

}  // namespace voltrix
