#pragma once

#include <functional>

#include "app/controls.h"
#include "base/progress.h"

namespace voltrix {

// The progress count shown as the main window's progress bar.
class FormProgress final : public Progress {
  public:
    explicit FormProgress(ProgressBar& bar) : bar_(bar) {}

    int Value() const override { return bar_.Value; }
    int Max() const override { return bar_.Max; }
    void SetValue(int value) override { bar_.Value = value; }
    void SetMax(int max) override { bar_.Max = max; }
    // Called as each operation names itself: a window shows the new name
    // at its next repaint, however soon after the last one.
    void SetOnNamed(std::function<void()> onNamed) { onNamed_ = std::move(onNamed); }

  private:
    void OperationNamed() override {
        if (onNamed_)
            onNamed_();
    }

    ProgressBar& bar_;
    std::function<void()> onNamed_;
};

}  // namespace voltrix
