#include "buffers/buffer_commands.h"

#include <algorithm>

#include "base/buffer_state.h"
#include "base/reporter.h"
#include "base/state.h"
#include "buffers/buffer_screen.h"
#include "buffers/code_edits.h"
#include "buffers/hex_view.h"

namespace voltrix {

namespace {

// The erase covers the largest device (1 MiB) plus one byte, and the 8 KiB
// data area plus one byte: the buffers' upper index bounds.
constexpr std::size_t kCodeEraseBytes = 1048577;
constexpr std::size_t kDataEraseBytes = 8193;

}  // namespace

void BufferCommands::EraseCodeBuffer() {
    std::fill_n(ctx_.buffers.CodeBuffer.begin(), kCodeEraseBytes, std::uint8_t{0xFF});
    CodeBufferRefilled(ctx_.buffers);
    screen_.CodeBufferErased();
    report_.LogMessage("Buffer has been Erased");
    ctx_.buffers.DisplaySource = PageSource::Buffer;
    view_.DisplayPageMemory();
}

void BufferCommands::EraseDataBuffer() {
    std::fill_n(ctx_.buffers.DataBuffer.begin(), kDataEraseBytes, std::uint8_t{0xFF});
    screen_.DataBufferErased();
    report_.LogMessage("Buffer has been Erased");
    ctx_.buffers.DisplaySource = PageSource::Buffer;
    view_.DisplayPageMemory();
}

}  // namespace voltrix
