/*
 * Refuses a command whose selected address range covers none of the loaded file's bytes, with a
 * log line and an error sound.
 */
#include "operations/range_check.h"

#include <string>

#include "base/context.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "buffers/image_report.h"

namespace voltrix {

bool RangeHoldsBufferBytes(const Context& ctx, Reporter& report, ByteLane lane,
                           const char* command) {
    const AddressRange& range = ctx.selection.Range;
    // Without a range the count is skipped, so even an empty buffer passes here.
    if (!range.Set() || FileBytesInRange(ctx.buffers, ctx.selection, lane) > 0)
        return true;
    report.LogMessage(std::string(command) +
                      " refused: the buffer holds no byte of the file in the " +
                      AddressRangeText(range, ctx.selection.DeviceSize));
    report.PlaySoundEvent(Sound::Error);
    return false;
}

}  // namespace voltrix
