/*
 * Turns typed addresses and search patterns into a page of the hex view, a marked match and an
 * answer text. GoTo and FindNext both take the page size from Kind, limit themselves to the pages
 * the scroll bar offers, and record the match, its pattern and length. MatchOnScreen later reads
 * that record, and the next FindNext uses it to decide where to continue.
 */
#include "app/view_finder.h"

#include <algorithm>
#include <cstdio>

#include "app/program.h"
#include "base/number_text.h"
#include "buffers/buffer_search.h"

namespace voltrix {

// An address padded to the selected device's width, as the log gives it.
std::string ViewFinder::HexAddress(std::size_t address) const {
    return DeviceAddressText(static_cast<std::uint32_t>(address), program_.selection.DeviceSize);
}

ViewFinder::ViewKind ViewFinder::Kind() const {
    ViewKind kind;
    kind.buffer = program_.buffers.DisplaySource == PageSource::Buffer;
    kind.data = program_.view.DataPagesShown();
    if (kind.data) {
        kind.pageBytes = 128;
        kind.firstRowLine = 2;  // the BUFFER DATA title, then an empty line
    }
    return kind;
}

void ViewFinder::TurnTo(int page) {
    ScrollBar& target = program_.form.VScroll1;
    // The page is captured by value and the scroll bar by reference to the form's own object, so
    // the closure holds nothing from this call's stack.
    forward_([&target, page] { target.SetValue(page); });
}

std::optional<std::size_t> ViewFinder::MatchOnScreen(int rows) const {
    if (!lastMatch_ || rows <= 0)
        return std::nullopt;
    const std::size_t first =
        static_cast<std::size_t>(program_.form.VScroll1.Value()) * Kind().pageBytes;
    // Only the match's first byte is tested. With 256-byte pages, page 2 and 16 rows, addresses
    // 512 to 767 count as on screen.
    if (*lastMatch_ >= first && *lastMatch_ < first + static_cast<std::size_t>(rows) * 16)
        return lastMatch_;
    return std::nullopt;
}

void ViewFinder::GoTo(const std::string& text) {
    const std::optional<std::int32_t> address = ParseAddressText(text);
    if (!address) {
        answer_ = "Type a hex address, such as F0000";
        return;
    }
    const ViewKind kind = Kind();
    const ScrollBar& scroll = program_.form.VScroll1;
    // Max is the last page's number, hence the + 1: Max 127 with 256-byte pages gives 32767, so
    // 8000h is refused.
    const std::int64_t last = static_cast<std::int64_t>(scroll.Max + 1) * kind.pageBytes - 1;
    if (scroll.Max < scroll.Min || *address > last) {
        answer_ = HexAddress(static_cast<std::size_t>(*address)) + " is past the end (" +
                  HexAddress(static_cast<std::size_t>(std::max<std::int64_t>(last, 0))) + ")";
        return;
    }
    answer_.clear();
    TurnTo(*address / kind.pageBytes);
    // The target row is marked as a find's match is.
    lastMatch_ = static_cast<std::size_t>(*address);
    // An emptied pattern equals no later search, so the next find starts from the page shown, not
    // after this address.
    lastPattern_.clear();
    markLength_ = 1;
    current_ = *address;
}

bool ViewFinder::ShowAddress(std::int32_t address) {
    const ScrollBar& scroll = program_.form.VScroll1;
    if (address < 0 || scroll.Max < scroll.Min ||
        address >= static_cast<std::int64_t>(scroll.Max + 1) * 256)
        return false;
    // Going through the text form gives the same marking and page turn as a typed address.
    GoTo(HexAddress(static_cast<std::size_t>(address)));
    return true;
}

void ViewFinder::FindNext(const std::string& text) {
    const SearchPattern pattern = ParseSearchPattern(text);
    if (pattern.bytes.empty()) {
        answer_.clear();
        return;
    }
    const ViewKind kind = Kind();
    if (!kind.buffer) {
        answer_ = "Find looks through the buffers; the device view has none";
        return;
    }
    const ScrollBar& scroll = program_.form.VScroll1;
    const std::vector<std::uint8_t>& buffer =
        kind.data ? program_.buffers.DataBuffer : program_.buffers.CodeBuffer;
    // The search stops at the last page shown, even if the buffer is larger; the max keeps a
    // negative page count from becoming a huge size_t.
    const std::size_t length = std::min(
        buffer.size(), static_cast<std::size_t>(std::max(scroll.Max + 1, 0)) * kind.pageBytes);
    const std::size_t pageStart = static_cast<std::size_t>(scroll.Value()) * kind.pageBytes;
    // Enter again finds the next one: after the last match, while it is
    // still on the page shown; otherwise from the page shown.
    std::size_t from = pageStart;
    // Continuing one byte after the match also finds overlapping ones: AA AA in AA AA AA is found
    // at 0, then at 1.
    if (lastMatch_ && pattern.bytes == lastPattern_ &&
        *lastMatch_ / kind.pageBytes == pageStart / kind.pageBytes)
        from = *lastMatch_ + 1;
    // The qualifier is needed because the member FindNext hides the free function.
    const std::optional<std::size_t> at =
        voltrix::FindNext(buffer.data(), length, pattern.bytes, from);
    // Stored even when nothing was found, so a failed search removes the old mark.
    lastPattern_ = pattern.bytes;
    lastMatch_ = at;
    markLength_ = pattern.bytes.size();
    if (!at) {
        answer_ = std::string(pattern.asText ? "Text" : "Bytes") + " not found";
        return;
    }
    current_ = static_cast<std::int32_t>(*at);
    // A match below the starting point means the search wrapped round.
    answer_ = "Found at " + HexAddress(*at) + (*at < from ? " (from the start)" : "");
    TurnTo(static_cast<int>(*at / kind.pageBytes));
}

}  // namespace voltrix
