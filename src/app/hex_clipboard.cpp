/*
 * Converts between buffer bytes and the clipboard for the hex view. Copying formats bytes as lines
 * of hex pairs. Pasting first checks that the code page is shown and a spot exists, then picks the
 * bytes, runs one edit through the caller's forward function and works out where the caret goes
 * next. A refusal is told to the caller before any edit starts.
 */
#include "app/hex_clipboard.h"

#include "buffers/buffer_editor.h"
#include "buffers/buffer_search.h"

namespace voltrix {

namespace {

constexpr std::size_t kLineBytes = 16;

// The bytes a pasted text stands for at the spot; none, with the reason,
// when the spot's columns cannot take it.
std::optional<std::vector<std::uint8_t>> TextBytes(std::string text, HexSpot::Part part,
                                                   std::string& refusal) {
    std::vector<std::uint8_t> bytes;
    if (part == HexSpot::Text) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            // One character outside 0x20 to 0x7E refuses the whole text, and that includes tabs,
            // line breaks and the bytes of non-ASCII UTF-8.
            if (byte < 0x20 || byte > 0x7E) {
                refusal = "The text column takes printable ASCII characters only";
                return std::nullopt;
            }
            bytes.push_back(byte);
        }
        return bytes;
    }
    // Line breaks become spaces so that hex copied over several lines reaches the parser as one
    // line.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    const SearchPattern pattern = ParseSearchPattern(text);
    if (pattern.asText) {
        refusal = "The hex columns take hex bytes, such as CA FE 00";
        return std::nullopt;
    }
    return pattern.bytes;
}

}  // namespace

std::string HexClipboardText(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The separator goes before each byte but the first, so the text never ends in one. Byte
        // 15 follows a space and byte 16 starts a new line.
        if (i > 0)
            text += i % kLineBytes == 0 ? '\n' : ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::optional<HexSpot> PasteAtSpot(BufferEditor& editor, const std::optional<HexSpot>& spot,
                                   const ClipboardContent& clipboard,
                                   const std::function<void(const std::function<void()>&)>& forward,
                                   const std::function<void(const std::string&)>& tell) {
    if (!editor.CodePageShown()) {
        tell("Paste goes into the code buffer: show its pages first");
        return std::nullopt;
    }
    if (!spot) {
        tell("Put the caret on a byte to paste there");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // Raw bytes win over text, so they skip the column rules in TextBytes.
    if (clipboard.raw) {
        bytes = *clipboard.raw;
    } else if (clipboard.text) {
        std::string refusal;
        std::optional<std::vector<std::uint8_t>> fromText =
            TextBytes(*clipboard.text, spot->part, refusal);
        if (!fromText) {
            tell(refusal);
            return std::nullopt;
        }
        bytes = std::move(*fromText);
    }
    if (bytes.empty())
        return std::nullopt;
    // Stays false unless forward runs the edit before it returns and the editor accepts it.
    bool pasted = false;
    forward([&] { pasted = editor.Paste(spot->address, bytes); });
    if (!pasted)
        return std::nullopt;
    tell({});
    // Three bytes pasted at 0x100 put the caret on 0x103; a spot on a low digit moves to the high
    // one.
    return HexSpot{spot->address + static_cast<std::int32_t>(bytes.size()),
                   spot->part == HexSpot::Text ? HexSpot::Text : HexSpot::High};
}

}  // namespace voltrix
