#pragma once

#include <cstdint>
#include <string>

namespace voltrix {

// What a progress display shows of a running operation: both the window's
// status bar and the command line's progress line read it, so they agree.
struct ProgressSnapshot {
    std::string operation;
    int percent = 0;
    std::int32_t address = 0;
    double elapsedSeconds = 0.0;
    // Estimated from the progress steps so far; negative while unknown.
    double remainingSeconds = -1.0;
};

// Follows one operation from its start. Times come from the platform's
// monotonic clock, which is virtual on the virtual board, so the estimate
// there is the time a real board would take.
class ProgressMeter {
  public:
    void Start(const std::string& operation, std::uint64_t nowNs);
    // value out of max progress steps, at the given chip address.
    ProgressSnapshot Update(std::uint64_t nowNs, int value, int max, std::int32_t address);
    bool Running() const { return running_; }
    // The snapshot at the end: 100% when finished, elapsed = total time.
    ProgressSnapshot Finish(std::uint64_t nowNs);

    // "7.60s" below a minute, "3:07" up to an hour, "1:02:03" beyond.
    static std::string DurationText(double seconds);

  private:
    std::string operation_;
    std::uint64_t startNs_ = 0;
    ProgressSnapshot last_;
    bool running_ = false;
};

}  // namespace voltrix
