/*
 * Finishes a device read and words the captions that describe it. ReportDeviceRead logs the sums,
 * copies the code buffer and the device name into the LastDeviceRead fields, then updates the
 * screen; the two caption functions work from those copies, so later edits to the code buffer
 * don't alter them.
 */
#include "operations/read_outcome.h"

#include <string>

#include "base/buffer_state.h"
#include "base/context.h"
#include "base/progress.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/text.h"
#include "buffers/checksums.h"
#include "buffers/image_report.h"
#include "operations/command_screen.h"

namespace voltrix {

namespace {

std::string DeviceNameOf(const std::string& name) {
    const std::string trimmed = Trim(name);
    return trimmed.empty() ? "the device" : trimmed;
}

}  // namespace

// bytesRead must not exceed the size of CodeBuffer, since that many bytes are copied from its
// start. With a range set the copy still begins at 0 and takes in the FFh filler outside the
// range.
void ReportDeviceRead(Context& ctx, Reporter& report, CommandScreen& screen,
                      std::int32_t bytesRead) {
    report.DataFlowIndicatorOff();
    const AddressRange& range = ctx.selection.Range;
    if (range.Set()) {
        // Only the range came from the chip: its bytes and their sums.
        report.LogMessage(std::to_string(range.end - range.first) + " bytes Read from Device, " +
                          AddressRangeText(range, ctx.selection.DeviceSize) + "; the buffer holds FFh elsewhere");
        // range.end is exclusive: first 100h and end 200h give 256 bytes, summed from offset 100h.
        report.LogMessage(ImageSumsLine(ctx.buffers.CodeBuffer.data() + range.first,
                                        static_cast<std::size_t>(range.end - range.first)));
    } else {
        report.LogMessage(std::to_string(bytesRead) + " bytes Read from Device");
        report.LogMessage(
            ImageSumsLine(ctx.buffers.CodeBuffer.data(), static_cast<std::size_t>(bytesRead)));
    }
    // The chip's contents are kept as read, for comparing with the code
    // buffer later; the header above the view names the chip and its sums.
    ctx.buffers.LastDeviceRead.assign(ctx.buffers.CodeBuffer.begin(),
                                      ctx.buffers.CodeBuffer.begin() + bytesRead);
    // Stored with the bytes so that the captions keep naming the chip that was read after another
    // device is selected.
    ctx.buffers.LastDeviceReadName = ctx.selection.SelectedDeviceName;
    report.LogMessage("Data is available at above Window, use Scroll Bar");
    report.LogMessage("You can Save the file using [FILE - Save As] menu");
    screen.ShowCodeRead(ctx.buffers.CodeLength);
    ctx.progress.SetValue(0);
    screen.ShowStatus("");
    ctx.buffers.CodeBufferLoaded = 1;
    report.PlaySoundEvent(Sound::Ok);
}

// Sums the whole kept copy, so after a range read the figures can differ from the logged ones,
// which cover the range alone.
std::string DeviceReadCaption(const BufferState& b) {
    return "Read from " + DeviceNameOf(b.LastDeviceReadName) + ": " +
           ImageSumsText(ComputeImageSums(b.LastDeviceRead.data(), b.LastDeviceRead.size()));
}

std::string DeviceReadFileCaption(const BufferState& b) {
    return DeviceNameOf(b.LastDeviceReadName) + " contents, not saved";
}

}  // namespace voltrix
