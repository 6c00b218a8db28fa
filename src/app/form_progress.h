#pragma once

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

  private:
    ProgressBar& bar_;
};

}  // namespace voltrix
