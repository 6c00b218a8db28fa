#include "app/progress_status.h"

#include <algorithm>
#include <cstdio>

#include "app/main_form.h"
#include "base/number_text.h"
#include "base/state.h"
#include "hardware/board_registers.h"

namespace voltrix {

namespace {

std::string AddressText(std::int32_t address, std::int32_t deviceSize) {
    return DeviceAddressText(static_cast<std::uint32_t>(std::max(address, 0)), deviceSize);
}

// The chip address the operation has reached. The byte walks of read and
// verify and the programming routines keep CurrentAddress; the blank check
// only moves the page part of the address, one page at a time.
std::int32_t ReachedAddress(const BoardRegisters& board) {
    return std::max(board.CurrentAddress, board.AddressHigh * 65536 + board.AddressMid * 256);
}

}  // namespace

constexpr const char* kBoardTime = " (board time)";

std::string ProgressStatus::RunningText(const ProgressSnapshot& snap, bool boardTime,
                                        std::int32_t deviceSize) {
    return snap.operation + "  " + std::to_string(snap.percent) + "%  at " +
           AddressText(snap.address, deviceSize) + "  elapsed " +
           ProgressMeter::DurationText(snap.elapsedSeconds) + "  left " +
           ProgressMeter::DurationText(snap.remainingSeconds) + (boardTime ? kBoardTime : "");
}

std::string ProgressStatus::FinishedText(const std::string& operations, std::int32_t address,
                                         double seconds, Outcome outcome, bool boardTime,
                                         std::int32_t deviceSize) {
    const std::string clock = boardTime ? kBoardTime : "";
    // The log says where a failure happened; a stop is seen at the page the
    // walk had reached at the last repaint, which is where it stopped.
    if (outcome == Outcome::Cancelled)
        return operations + " stopped at " + AddressText(address, deviceSize) + " after " +
               ProgressMeter::DurationText(seconds) + clock;
    if (outcome == Outcome::Failed)
        return operations + " failed after " + ProgressMeter::DurationText(seconds) + clock;
    return operations + ": total time " + ProgressMeter::DurationText(seconds) + clock;
}

std::vector<std::string> ProgressStatus::WidestTexts() {
    std::vector<std::string> texts;
    for (const char* operation : {"Programming", "Blank check"})
        texts.push_back(RunningText({operation, 100, 0xFFFFF, 3599.0, 3599.0}, true));
    texts.push_back(FinishedText("Blank check, Programming, Verifying", 0xFFFFF, 3599.0,
                                 Outcome::Cancelled, true));
    return texts;
}

void ProgressStatus::BeginCommand(bool boardTime, std::int32_t deviceSize) {
    boardTime_ = boardTime;
    deviceSize_ = deviceSize;
    operations_.clear();
    current_.clear();
    ended_ = false;
}

void ProgressStatus::Update(const std::string& operation, const BoardRegisters& board,
                            const MainForm& f, std::uint64_t nowNs) {
    if (ended_ || operation.empty())
        return;
    if (!meter_.Running() || operation != current_) {
        // A new operation, or the next one of the same command (the verify
        // after programming): the estimate starts again, the total goes on.
        if (operations_.empty())
            commandStartNs_ = nowNs;
        operations_ += (operations_.empty() ? "" : ", ") + operation;
        current_ = operation;
        meter_.Start(current_, nowNs);
    }
    const ProgressBar& bar = f.ProgressBar1;
    address_ = ReachedAddress(board);
    Show(RunningText(meter_.Update(nowNs, bar.Value - bar.Min, bar.Max - bar.Min, address_),
                     boardTime_, deviceSize_));
}

void ProgressStatus::EndCommand(Outcome commandOutcome, std::uint64_t nowNs, bool stopped) {
    ended_ = true;
    if (!meter_.Running())
        return;
    meter_.Finish(nowNs);
    const Outcome outcome = stopped ? Outcome::Cancelled : commandOutcome;
    const double seconds =
        nowNs > commandStartNs_ ? static_cast<double>(nowNs - commandStartNs_) / 1e9 : 0.0;
    Show(FinishedText(operations_, address_, seconds, outcome, boardTime_, deviceSize_));
}

void ProgressStatus::Show(const std::string& text) {
    if (text == shown_)
        return;
    shown_ = text;
    show_(text);
}

}  // namespace voltrix
