#include "cli/progress_line.h"

#include <cstdio>
#include <ostream>
#include <utility>

#include "base/clock.h"
#include "base/number_text.h"

namespace voltrix::cli {

namespace {

constexpr int kBarWidth = 25;
// Redraws between percentage steps keep the times moving, a few per second.
constexpr auto kRedrawPeriod = std::chrono::milliseconds(200);

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, Clock& clock, std::function<ProgressLevel()> level)
    : err_(err), clock_(clock), level_(std::move(level)) {}

void ProgressLine::Expect(std::vector<std::string> operations) {
    operations_ = std::move(operations);
    next_ = 0;
}

void ProgressLine::StartNext(std::uint64_t nowNs) {
    std::string name = "Working";
    if (!operations_.empty())
        name = operations_[std::min(next_, operations_.size() - 1)];
    ++next_;
    meter_.Start(name, idleNs_ ? idleNs_ : nowNs);
    ended_ = false;
    drawnPercent_ = -1;
}

void ProgressLine::FinishCurrent(bool succeeded, std::uint64_t nowNs) {
    if (!meter_.Running())
        return;
    const std::uint64_t at = ended_ ? endNs_ : nowNs;
    if (succeeded) {
        Draw(meter_.Finish(at), true);
    } else {
        ProgressSnapshot snap = last_;
        meter_.Finish(at);
        snap.remainingSeconds = 0.0;
        Draw(snap, true);
    }
    err_ << "\n" << std::flush;
    drawnWidth_ = 0;
    ended_ = false;
}

void ProgressLine::Refresh() {
    const ProgressLevel level = level_();
    const int value = level.value;
    const std::uint64_t now = clock_.MonotonicNs();
    if (value == 0)
        idleNs_ = now;
    if (meter_.Running() && !ended_ && value < lastValue_) {
        ended_ = true;
        endNs_ = now;
        idleNs_ = now;
    }
    lastValue_ = value;
    if (value > 0 && (!meter_.Running() || ended_)) {
        // The previous operation ended as the next one began: it succeeded.
        FinishCurrent(true, now);
        StartNext(now);
    }
    // Once the bar fell back, the line waits for the outcome to show its end.
    if (!meter_.Running() || ended_)
        return;
    const std::int32_t address = level.address;
    // A walk that has stepped past the chip's last byte is at its end: the
    // line waits for the outcome to show 100%, never the address after the
    // chip.
    if (level.deviceSize > 0 && address >= level.deviceSize)
        return;
    last_ = meter_.Update(now, value, level.max, address);
    const auto wall = std::chrono::steady_clock::now();
    if (last_.percent == drawnPercent_ && drawnWidth_ > 0 && wall - drawnAt_ < kRedrawPeriod)
        return;
    drawnAt_ = wall;
    drawnPercent_ = last_.percent;
    Draw(last_, false);
}

void ProgressLine::Clear() {
    if (drawnWidth_ == 0)
        return;
    err_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
    drawnWidth_ = 0;
}

void ProgressLine::End(bool succeeded) {
    FinishCurrent(succeeded, clock_.MonotonicNs());
}

void ProgressLine::Draw(const ProgressSnapshot& snap, bool final) {
    const int filled = snap.percent * kBarWidth / 100;
    std::string line = snap.operation;
    if (line.size() < 9)
        line.resize(9, ' ');
    line += " | ";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " | %3d%% ", snap.percent);
    line += numbers;
    if (final) {
        line += ProgressMeter::DurationText(snap.elapsedSeconds);
    } else {
        line += HexTextH(static_cast<std::uint32_t>(snap.address)) + " ";
        line += ProgressMeter::DurationText(snap.elapsedSeconds);
        line += ", ";
        line += ProgressMeter::DurationText(snap.remainingSeconds);
        line += " left";
    }
    if (virtualTime_)
        line += " (virtual time)";
    const std::size_t width = line.size();
    if (width < drawnWidth_)
        line.append(drawnWidth_ - width, ' ');
    err_ << '\r' << line << std::flush;
    drawnWidth_ = width;
}

}  // namespace voltrix::cli
