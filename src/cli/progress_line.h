#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/command_results.h"
#include "base/progress_meter.h"

namespace voltrix {
class Clock;
}  // namespace voltrix

namespace voltrix::cli {

// The terminal's progress line on stderr, redrawn in place:
//   Writing   | ########.............. |  34% 2C00h 2.61s, 5.02s left
// and left as the total when an operation ends:
//   Writing   | ###################### | 100% 7.60s
// (times on the virtual board's clock end "(virtual time)").
// It follows the program's progress level (its value out of its maximum),
// read at every Refresh() of the platform. An operation starts when the bar
// leaves 0 and ends when the bar falls back (the next step of a command, as
// programming after its blank check) or when the command ends.
class ProgressLine {
  public:
    ProgressLine(std::ostream& err, Clock& clock, std::function<ProgressLevel()> level);

    // The names of the operations the command runs, in order ("Checking",
    // "Writing", "Verifying"); the last one repeats if the bar restarts more.
    void Expect(std::vector<std::string> operations);
    // Times are on the virtual board's clock: the line says so.
    void SetVirtualTime(bool isVirtual) { virtualTime_ = isVirtual; }
    // Reads the bar; draws when the percentage changed or a moment passed.
    void Refresh();
    // Erases the line so that other output starts on a clean line; the next
    // Refresh() draws it again.
    void Clear();
    // The command ended: the line shows 100% and the total when it
    // succeeded, else where it stopped, and the terminal moves to a new line.
    void End(bool succeeded);

  private:
    void StartNext(std::uint64_t nowNs);
    void FinishCurrent(bool succeeded, std::uint64_t nowNs);
    void Draw(const ProgressSnapshot& snap, bool final);

    std::ostream& err_;
    Clock& clock_;
    std::function<ProgressLevel()> level_;
    std::vector<std::string> operations_;
    std::size_t next_ = 0;
    ProgressMeter meter_;
    ProgressSnapshot last_;
    bool ended_ = false;
    bool virtualTime_ = false;  // the bar fell back: the operation is over
    int lastValue_ = 0;
    std::uint64_t idleNs_ = 0;  // last time the bar stood at 0: the start of what follows
    std::uint64_t endNs_ = 0;
    std::size_t drawnWidth_ = 0;
    int drawnPercent_ = -1;
    std::chrono::steady_clock::time_point drawnAt_{};
};

}  // namespace voltrix::cli
