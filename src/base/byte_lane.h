#pragma once

namespace voltrix {

// The byte lane of a 16-bit image that an 8-bit chip takes: every byte, or
// the high (odd) or the low (even) byte of each word.
enum class ByteLane { Both, High, Low };

}  // namespace voltrix
