#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "buffers/hex_spot.h"

namespace voltrix {

class BufferEditor;

// One key typed over the code page at a spot, as every window's hex view
// takes it: a hex digit over the hex columns, a printable character over
// the text column. The edit runs through forward (as an operator event);
// the answer is the spot the caret goes on to, none when the key does not
// go at that spot.
std::optional<HexSpot> TypeAtSpot(BufferEditor& editor, const HexSpot& spot, std::uint32_t key,
                                  const std::function<void(const std::function<void()>&)>& forward);

}  // namespace voltrix
