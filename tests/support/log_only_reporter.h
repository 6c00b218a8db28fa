#pragma once

#include <string>
#include <vector>

#include "base/progress.h"
#include "base/reporter.h"

namespace voltrix::test {

// A reporter for a subsystem tried on its own: it keeps the log lines and
// lights nothing.
class LogOnlyReporter final : public Reporter {
  public:
    void LogMessage(const std::string& message) override { log.push_back(message); }
    void ErrorIndicatorOn() override {}
    void ErrorIndicatorOff() override {}
    void ProgramIndicatorOn() override {}
    void ProgramIndicatorOff() override {}
    void DataFlowIndicatorOn() override {}
    void DataFlowIndicatorOff() override {}
    void RaiseErrorAlert() override {}
    bool ErrorAlertRaised() const override { return false; }
    void PlaySoundEvent(Sound) override {}
    void RefuseCommand(Refusal kind, const std::string& why) override {
        refusal = kind;
        refusalReason = why;
    }

    std::vector<std::string> log;
    Refusal refusal = Refusal::None;
    std::string refusalReason;
};

// A progress count with no bar behind it.
class CountProgress final : public Progress {
  public:
    CountProgress(int value = 0, int max = 0) : value_(value), max_(max) {}

    int Value() const override { return value_; }
    int Max() const override { return max_; }
    void SetValue(int value) override { value_ = value; }
    void SetMax(int max) override { max_ = max; }

  private:
    int value_;
    int max_;
};

}  // namespace voltrix::test
