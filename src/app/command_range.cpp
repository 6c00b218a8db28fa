/*
 * Checks a requested address range against the selected device's size and keeps it in the
 * selection state. The stored pair is half open, first and one past the last, while the records
 * and the caption made from it name the last address itself. A refusal is decided before anything
 * is stored, so the earlier range stays in force and goes back with the reason.
 */
#include "app/command_range.h"

#include "base/number_text.h"
#include "base/selection_state.h"
#include "base/text.h"

namespace voltrix {

namespace {

// "Eprom 27C256 holds 32768 bytes, 0000h to 7FFFh": the size every refusal
// names.
std::string DeviceSizeText(const SelectionState& s) {
    // Needs a DeviceSize above 0, which SetCommandRange checks first: with 0, size - 1 would wrap
    // to FFFFFFFFh.
    const auto size = static_cast<std::uint32_t>(s.DeviceSize);
    return Trim(s.SelectedDeviceName) + " holds " + CountText(s.DeviceSize, "byte") + ", " +
           DeviceAddressText(0, s.DeviceSize) + " to " + DeviceAddressText(size - 1, s.DeviceSize);
}

std::string AddressOf(std::uint64_t address, const SelectionState& s) {
    // The cast below would drop the high bits and show 100000000h as address 0.
    if (address > 0xFFFFFFFFu)
        return HexTextH(0xFFFFFFFFu) + "+";
    return DeviceAddressText(static_cast<std::uint32_t>(address), s.DeviceSize);
}

RangeResult Refused(const SelectionState& s, const std::string& why) {
    RangeResult result;
    result.accepted = false;
    result.refusal = why + ": " + DeviceSizeText(s);
    result.range = CommandRange(s);
    return result;
}

}  // namespace

RangeResult SetCommandRange(SelectionState& s, const RangeRequest& request) {
    if (s.DeviceSize <= 0) {
        RangeResult result;
        result.accepted = false;
        result.refusal = "A range needs a device: select one first";
        return result;
    }
    const auto size = static_cast<std::uint64_t>(s.DeviceSize);
    // A start of 0 with length 0 would give end 0 and pass the size check below.
    if (request.byLength && request.end == 0)
        return Refused(s, "The range " + AddressOf(request.start, s) + "+0 holds no bytes");
    if (!request.byLength && request.end < request.start)
        return Refused(s, "The range ends at " + AddressOf(request.end, s) + ", before its start " +
                              AddressOf(request.start, s));
    // One past the last address, in 64 bits so no sum wraps.
    const std::uint64_t end = request.byLength ? request.start + request.end : request.end + 1;
    // end may equal the size: on 32768 bytes, 0 to 7FFFh gives end 8000h and is taken, while a
    // start of 8000h is refused.
    if (request.start >= size || end > size)
        return Refused(s, "The range " + AddressOf(request.start, s) + " to " +
                              AddressOf(end - 1, s) + " passes the end of the device");
    // Both casts fit, as neither bound exceeds DeviceSize. 100h+100h is stored as 256 and 512 and
    // reported as 256 to 511.
    s.Range = {static_cast<std::int32_t>(request.start), static_cast<std::int32_t>(end)};
    RangeResult result;
    result.range = CommandRange(s);
    return result;
}

void ClearCommandRange(SelectionState& s) {
    s.Range = {};
}

RangeRecord CommandRange(const SelectionState& s) {
    if (!s.Range.Set())
        return {};
    return {true, s.Range.first, s.Range.end - 1};
}

std::string CommandRangeCaption(const SelectionState& s) {
    const RangeRecord r = CommandRange(s);
    if (!r.set)
        return {};
    return "Range " + DeviceAddressText(static_cast<std::uint32_t>(r.first), s.DeviceSize) + "-" +
           DeviceAddressText(static_cast<std::uint32_t>(r.last), s.DeviceSize) + " (" +
           CountText(r.Length(), "byte") + ")";
}

}  // namespace voltrix
