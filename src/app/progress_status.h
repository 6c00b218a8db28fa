#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "base/progress_meter.h"

namespace voltrix {

struct BoardRegisters;
struct MainForm;

// The progress text at the right of the status bar: while an operation
// runs, what it does, how far it is, the chip address, the time so far and
// the time left; once the command is over, its total time, kept until the
// next operation starts. Each window shows the text where it likes; show is
// called only when the text changes.
class ProgressStatus {
  public:
    explicit ProgressStatus(std::function<void(const std::string&)> show)
        : show_(std::move(show)) {}

    // On the virtual board the times are its clock's, not the wall's: the
    // texts say so. Addresses are padded to the digits of the device's
    // highest address.
    void BeginCommand(bool boardTime = false, std::int32_t deviceSize = 0);
    // At each repaint while the command runs: follows the operation that
    // named itself last and the progress bar.
    void Update(const std::string& operation, const BoardRegisters& board, const MainForm& f,
                std::uint64_t nowNs);
    // The text after it follows the command's outcome (and a stop request
    // that reached it).
    void EndCommand(Outcome commandOutcome, std::uint64_t nowNs, bool stopped);

    // "Programming  42%  at 1A300h  elapsed 1:02  left 1:30", and with
    // boardTime " (board time)" after it.
    static std::string RunningText(const ProgressSnapshot& snap, bool boardTime = false,
                                   std::int32_t deviceSize = 0);
    // "Programming, Verifying: total time 3:47", "Programming stopped at
    // 1A300h after 1:02" or "Verifying failed after 0.12s", and with
    // boardTime " (board time)" after it.
    static std::string FinishedText(const std::string& operations, std::int32_t address,
                                    double seconds, Outcome outcome, bool boardTime = false,
                                    std::int32_t deviceSize = 0);

    // The longest texts it shows, for a window that gives the text a place
    // of fixed width.
    static std::vector<std::string> WidestTexts();

  private:
    void Show(const std::string& text);

    std::function<void(const std::string&)> show_;
    ProgressMeter meter_;
    std::string operations_;  // the operations of this command, in order
    std::string current_;
    bool ended_ = false;
    bool boardTime_ = false;
    std::int32_t deviceSize_ = 0;
    std::uint64_t commandStartNs_ = 0;
    std::int32_t address_ = 0;
    std::string shown_;
};

}  // namespace voltrix
