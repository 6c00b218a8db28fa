#include "app/range_controls.h"

#include "app/command_range.h"
#include "app/main_form.h"
#include "base/dialogs.h"
#include "base/number_text.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/text.h"

namespace voltrix {

namespace {

constexpr const char* kTitle = "Range";

}  // namespace

std::string RangeControls::ProposedStart() const {
    const RangeRecord r = CommandRange(selection_);
    return HexTextH(static_cast<std::uint32_t>(r.set ? r.first : 0));
}

std::string RangeControls::ProposedEnd() const {
    const RangeRecord r = CommandRange(selection_);
    const std::int32_t last = r.set ? r.last : selection_.DeviceSize - 1;
    return HexTextH(static_cast<std::uint32_t>(last < 0 ? 0 : last));
}

bool RangeControls::Apply(const std::string& start, const std::string& end) {
    const std::string first = Trim(start);
    const std::string last = Trim(end);
    if (first.empty() && last.empty()) {
        Clear();
        return true;
    }
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    if (!ParseNumber(first, from) || !ParseNumber(last, to)) {
        dialogs_.MessageBox(
            "A range is a start and an end address, the end included: numbers as 256, 0x100 or "
            "100h. Leave both empty for the whole device.",
            kTitle, MsgButtons::Ok, MsgIcon::Exclamation, 1);
        return false;
    }
    const RangeResult result = SetCommandRange(selection_, {from, to, false});
    if (!result.accepted) {
        dialogs_.MessageBox(result.refusal, kTitle, MsgButtons::Ok, MsgIcon::Exclamation, 1);
        return false;
    }
    report_.LogMessage(CommandRangeCaption(selection_) +
                       " set: Read, Blank Chk, Verify and Program keep to it");
    ShowRange();
    return true;
}

void RangeControls::Clear() {
    const bool wasSet = selection_.Range.Set();
    ClearCommandRange(selection_);
    if (wasSet)
        report_.LogMessage("Range cleared: the commands cover the whole device");
    ShowRange();
}

void RangeControls::ShowRange() {
    form_.DeviceRange.Caption = CommandRangeCaption(selection_);
    form_.DeviceRange.Visible = selection_.Range.Set();
}

}  // namespace voltrix
