#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voltrix {

inline constexpr std::int32_t kCodeBufferSize = 2100001;
inline constexpr std::int32_t kProgramImageSize = 1048577;
inline constexpr std::int32_t kDataBufferSize = 8292;

// What the hex view pages through when the scroll bar moves: nothing yet,
// the code or data buffer, or the chip itself, a page read per move.
enum class PageSource { None, Buffer, Device };

// The code and data buffers with their lengths and files. The buffers'
// own commands (loads, saves, erases, edits) write them; a device read
// fills the code buffer with what it read, the program command's image is
// built from it, and a selection sets the code length to the device's size.
// The arrays are allocated once and never resized.
struct BufferState {
    BufferState();

    std::vector<std::uint8_t> CodeBuffer;
    std::vector<std::uint8_t> DataBuffer;
    // The bytes the program command burns: the code buffer, or one lane of it.
    std::vector<std::uint8_t> ProgramImage;
    std::int32_t ProgramLength = 0;
    // The length of the code: the file's, or the device's after a selection.
    std::int32_t CodeLength = 0;
    std::int16_t CodeBufferLoaded = 0;
    std::int16_t DataBufferLoaded = 0;
    std::int32_t DataLength = 0;
    std::string CodeFileName;
    // Base address subtracted from the record addresses of a load file
    // (8000h for a 27C256 that sits at 8000h in its target system).
    std::uint32_t CodeFileOffset = 0;
    std::string DataFileName;
    // Raised by every command that fills the code buffer anew and by every
    // save of it (CodeBufferRefilled, CodeBufferSaved); the buffer editor
    // takes its starting point from them.
    std::uint32_t CodeBufferRefills = 0;
    std::uint32_t CodeBufferSaves = 0;
    // Bytes of the code buffer that differ from it as it came in or was
    // saved; written by the buffer editor only.
    std::int64_t CodeBufferChangedBytes = 0;
    // The bytes of the last complete device read and the device they came
    // from, kept for comparing with the code buffer and for taking the
    // chip's contents as code again; written by the device read.
    std::vector<std::uint8_t> LastDeviceRead;
    std::string LastDeviceReadName;
    // What the hex view shows; set by the command that filled the view.
    PageSource DisplaySource = PageSource::None;
};

}  // namespace voltrix
