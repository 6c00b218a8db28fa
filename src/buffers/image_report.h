#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/byte_lane.h"

namespace voltrix {

struct DeviceDescriptor;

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

// The bytes of the loaded file that land on the chip when it is programmed
// in lane: the file's length, or its odd or even bytes, never more than the
// device holds. Serial parts take the code buffer as it is, whatever lane.
std::int32_t FileBytesOnChip(const BufferState& b, const SelectionState& d, ByteLane lane);
// The same within the address range of the selection, when one is set.
std::int32_t FileBytesInRange(const BufferState& b, const SelectionState& d, ByteLane lane);
// The page routines of the AT29C256 and the 28C256 write the whole chip,
// FFh past the file's end.
bool WritesWholeChip(const DeviceDescriptor& device);
// The bytes the part writes as one page: 64 for the AT29C256 and the
// 28C256, the write page of a 24Cxx, 1 for the parts written byte by byte.
std::int32_t WritePageBytes(const DeviceDescriptor& device);

// The line that says how the loaded code file and the selected device
// differ in size and what becomes of the difference; empty when they are
// the same size or no device is selected.
std::string CodeFileFitText(const BufferState& b, const SelectionState& d);

}  // namespace voltrix
