#include "base/progress_meter.h"

#include <cstdio>

namespace voltrix {

void ProgressMeter::Start(const std::string& operation, std::uint64_t nowNs) {
    operation_ = operation;
    startNs_ = nowNs;
    last_ = ProgressSnapshot{};
    last_.operation = operation;
    running_ = true;
}

ProgressSnapshot ProgressMeter::Update(std::uint64_t nowNs, int value, int max,
                                       std::int32_t address) {
    ProgressSnapshot snap;
    snap.operation = operation_;
    snap.address = address;
    snap.elapsedSeconds = nowNs > startNs_ ? static_cast<double>(nowNs - startNs_) / 1e9 : 0.0;
    if (max > 0 && value > 0) {
        const int clamped = value > max ? max : value;
        snap.percent = static_cast<int>(static_cast<long long>(clamped) * 100 / max);
        const double fraction = static_cast<double>(clamped) / max;
        snap.remainingSeconds = snap.elapsedSeconds * (1.0 - fraction) / fraction;
    }
    last_ = snap;
    return snap;
}

ProgressSnapshot ProgressMeter::Finish(std::uint64_t nowNs) {
    ProgressSnapshot snap = last_;
    snap.operation = operation_;
    snap.percent = 100;
    snap.elapsedSeconds = nowNs > startNs_ ? static_cast<double>(nowNs - startNs_) / 1e9 : 0.0;
    snap.remainingSeconds = 0.0;
    running_ = false;
    last_ = snap;
    return snap;
}

std::string ProgressMeter::DurationText(double seconds) {
    if (seconds < 0)
        return "--";
    char text[32];
    if (seconds < 60.0) {
        std::snprintf(text, sizeof text, "%.2fs", seconds);
        return text;
    }
    const long total = static_cast<long>(seconds + 0.5);
    if (total < 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                      total % 60);
    return text;
}

}  // namespace voltrix
