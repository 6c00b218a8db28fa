// The hex view's tools on the main window: go-to, find, Fill and the
// stepping through the differences.
#include <optional>

#include "app/fill_question.h"
#include "app/program.h"
#include "base/os/os_wide_windows.h"
#include "win/difference_list.h"
#include "win/hex_view.h"
#include "win/main_frame.h"
#include "win/win_platform.h"

namespace voltrix::win {

void MainFrame::AskFill() {
    if (Running() || closing_)
        return;
    // The dialog edits this local answer, which starts out as the proposal made from the editor; a
    // cancel returns before anything is forwarded, so there is nothing to undo.
    FillAnswer answer = FillProposal(program_.editor);
    if (!platform_.AskFill(answer))
        return;
    // The lambda holds answer by reference, so Forward has to run it before this method returns.
    Forward([&] { FillAsAnswered(program_.editor, platform_, answer); });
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
    // Reached only when the finder has taken the address; a refused one leaves the caret, the
    // answer text and the view as they were.
    hexView_->PlaceCaret({address, HexSpot::High});
    SetWindowTextW(findAnswer_, os::Widen(finder_.Answer()).c_str());
    RefreshFromModel();
}

void MainFrame::StepDifference(bool forward) {
    if (Running())
        return;
    // The caret's address wins when the hex view has one; the finder's current address is the
    // fallback.
    std::int32_t from = finder_.CurrentAddress();
    if (const std::optional<HexSpot> spot = hexView_->CaretSpot())
        from = spot->address;
    differences_->Step(from, forward);
}

void MainFrame::GoToTyped() {
    if (Running())
        return;
    // No result is tested here, so whatever Answer() then says goes to the label.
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
