// The hex view's tools on the main window: go-to, find, Fill and the
// stepping through the differences.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/program.h"
#include "base/os/os_wide_windows.h"
#include "buffers/buffer_search.h"
#include "win/difference_list.h"
#include "win/hex_view.h"
#include "win/main_frame.h"
#include "win/win_platform.h"

namespace voltrix::win {

void MainFrame::AskFill() {
    if (Running() || closing_)
        return;
    FillAnswer answer;
    const std::int32_t length = program_.editor.Edits().Length();
    char end[16];
    std::snprintf(end, sizeof end, "%X", static_cast<unsigned>(std::max(length - 1, 0)));
    answer.start = "0";
    answer.end = end;
    if (!platform_.AskFill(answer))
        return;
    const std::optional<std::int32_t> start = ParseAddressText(answer.start);
    const std::optional<std::int32_t> last = ParseAddressText(answer.end);
    const std::optional<std::int32_t> value = ParseAddressText(answer.value);
    Forward([&] {
        if (!start || !last || !value || *value > 0xFF) {
            platform_.MessageBox(
                "Fill takes hex numbers: a start, an end and a byte value (00 to FF).", "Fill",
                MsgButtons::Ok, MsgIcon::Exclamation, 1);
            return;
        }
        program_.editor.Fill(*start, *last, static_cast<std::uint8_t>(*value));
    });
}

void MainFrame::AskRange() {
    if (Running() || closing_)
        return;
    std::string start = program_.rangeControls.ProposedStart();
    std::string end = program_.rangeControls.ProposedEnd();
    if (!platform_.AskRange(start, end))
        return;
    Forward([&] { program_.rangeControls.Apply(start, end); });
}

void MainFrame::ShowBufferAddress(std::int32_t address) {
    if (!finder_.ShowAddress(address))
        return;
    hexView_->PlaceCaret({address, HexSpot::High});
    SetWindowTextW(findAnswer_, os::Widen(finder_.Answer()).c_str());
    RefreshFromModel();
}

void MainFrame::StepDifference(bool forward) {
    if (Running())
        return;
    std::int32_t from = finder_.CurrentAddress();
    if (const std::optional<HexSpot> spot = hexView_->CaretSpot())
        from = spot->address;
    differences_->Step(from, forward);
}

void MainFrame::GoToTyped() {
    if (Running())
        return;
    finder_.GoTo(TextOf(gotoField_));
    SetWindowTextW(findAnswer_, os::Widen(finder_.Answer()).c_str());
    RefreshFromModel();
}

void MainFrame::FindTyped() {
    if (Running())
        return;
    finder_.FindNext(TextOf(findField_));
    SetWindowTextW(findAnswer_, os::Widen(finder_.Answer()).c_str());
    RefreshFromModel();
}

}  // namespace voltrix::win
