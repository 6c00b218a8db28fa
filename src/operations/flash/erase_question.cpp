/*
 * Builds the text of the erase confirmation from the selected device, the sector number and the
 * buffer of the last device read; it only reads the context and never the chip.
 */
#include "operations/flash/erase_question.h"

#include <algorithm>

#include "base/buffer_state.h"
#include "base/selection_state.h"
#include "base/text.h"

namespace voltrix {

namespace {

// What the last complete read of this device found; the program cannot
// know what the chip holds without reading it.
std::string ContentsLine(const BufferState& b, const SelectionState& d) {
    // A read made under another device name says nothing about this chip, so it counts as no read
    // at all.
    if (b.LastDeviceRead.empty() || Trim(b.LastDeviceReadName) != Trim(d.SelectedDeviceName))
        return "Contents: not known, the chip has not been read";
    // Counts every byte other than FFh, so FFh, 12h, 00h gives 2: a zero byte is data too.
    const auto holding = std::count_if(b.LastDeviceRead.begin(), b.LastDeviceRead.end(),
                                       [](std::uint8_t byte) { return byte != 0xFF; });
    if (holding == 0)
        return "Contents: blank (every byte FFh) when it was last read";
    return "Contents: " + std::to_string(holding) +
           " bytes holding data (not FFh) when it was last read";
}

}  // namespace

std::string EraseQuestionText(const Context& ctx, int sector) {
    const SelectionState& d = ctx.selection;
    std::string text = "Erase the Device?\n\n";
    text += "Device: " + Trim(d.SelectedDeviceName) + "\n";
    // Sector 0 is a real sector; only a negative number means the whole chip.
    text += sector >= 0 ? "Erase: sector " + std::to_string(sector) + "\n"
                        : std::string("Erase: every byte\n");
    text += ContentsLine(ctx.buffers, d);
    return text;
}

}  // namespace voltrix
