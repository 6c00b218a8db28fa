/*
 * Applies one key to the code buffer and returns the next caret spot. The column decides whether
 * the key counts as a character or a hex digit, and a key that does not fit is turned away before
 * forward is called.
 */
#include "app/hex_typing.h"

#include "buffers/buffer_editor.h"

namespace voltrix {

namespace {

int HexDigit(std::uint32_t c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    // Zero is a valid digit, so a negative value marks the misfit.
    return -1;
}

}  // namespace

std::optional<HexSpot> TypeAtSpot(
    BufferEditor& editor, const HexSpot& spot, std::uint32_t key,
    const std::function<void(const std::function<void()>&)>& forward) {
    HexSpot next = spot;
    if (spot.part == HexSpot::Text) {
        if (key < 0x20 || key > 0x7E)
            return std::nullopt;
        const char byte = static_cast<char>(key);
        forward([&] { editor.TypeCharacter(spot.address, byte); });
        next.address += 1;
        return next;
    }
    const int digit = HexDigit(key);
    if (digit < 0)
        return std::nullopt;
    forward([&] { editor.TypeHexDigit(spot.address, spot.part == HexSpot::High, digit); });
    if (spot.part == HexSpot::High) {
        next.part = HexSpot::Low;
    } else {
        // Only the low digit finishes a byte: after 0x1F Low comes 0x20 High.
        next.part = HexSpot::High;
        next.address += 1;
    }
    return next;
}

}  // namespace voltrix
