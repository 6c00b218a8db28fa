#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace voltrix {

struct BufferState;
struct SelectionState;

// The log line that gives the sums of an image of length bytes:
// "Image of 32768 bytes - Sum: 1FE0h  CRC-32: 0A1B2C3Dh".
std::string ImageSumsLine(const std::uint8_t* data, std::size_t length);

// The bytes a chip of the selected device receives from the code buffer:
// the device's size, or the loaded length while no device is selected.
std::size_t DeviceImageLength(const BufferState& b, const SelectionState& d);

// The bytes of the code buffer a walk over the chip covers: CodeLength,
// never more than the device holds; and the same rounded up to whole
// 256-byte pages (still within the device), which a read and a blank check
// walk.
std::int32_t CodeWalkLength(const BufferState& b, const SelectionState& d);
std::int32_t CodePagesLength(const BufferState& b, const SelectionState& d);

// The line that says how the loaded code file and the selected device
// differ in size and what becomes of the difference; empty when they are
// the same size or no device is selected.
std::string CodeFileFitText(const BufferState& b, const SelectionState& d);

}  // namespace voltrix
