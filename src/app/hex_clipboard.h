#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "buffers/hex_spot.h"

namespace voltrix {

class BufferEditor;

// Copy and paste over the hex page, as every window's hex view takes them.
// A copy puts the bytes on the clipboard twice: as hex text for any other
// program, and as raw bytes of the clipboard type below, so bytes copied
// from one page paste as they are into another, whatever their characters.
inline constexpr const char* kBytesClipboardType = "application/x-voltrix-bytes";

// The copied bytes as hex text: "CA FE 00", sixteen to a line.
std::string HexClipboardText(const std::vector<std::uint8_t>& bytes);

// What the clipboard holds when the operator pastes: raw bytes of a hex
// view, text (UTF-8), either or neither.
struct ClipboardContent {
    std::optional<std::vector<std::uint8_t>> raw;
    std::optional<std::string> text;
};

// Edit > Paste at the spot (the caret's, or the selection's first byte):
// raw bytes as they were copied; text over the hex columns as hex bytes,
// over the text column as its characters. Only the code buffer's pages
// take it. The edit runs through forward, as one step. The answer is the
// spot after the last byte pasted; none when nothing was pasted, with the
// reason told (an empty tell once a paste went in).
std::optional<HexSpot> PasteAtSpot(BufferEditor& editor, const std::optional<HexSpot>& spot,
                                   const ClipboardContent& clipboard,
                                   const std::function<void(const std::function<void()>&)>& forward,
                                   const std::function<void(const std::string&)>& tell);

}  // namespace voltrix
