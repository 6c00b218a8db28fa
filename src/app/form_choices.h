#pragma once

#include "app/main_form.h"
#include "base/byte_lane.h"
#include "devices/programming_options.h"

namespace voltrix {

// The lane the Hi / Low option chosen stands for: 0 both bytes, 1 the high
// byte, 2 the low byte.
inline ByteLane LaneOfOption(int chosen) {
    switch (chosen) {
        case 1:
            return ByteLane::High;
        case 2:
            return ByteLane::Low;
        default:
            return ByteLane::Both;
    }
}

// The programming choices as the main window holds them: the speed slider
// and the byte-lane options.
class FormChoices final : public ProgramChoices {
  public:
    explicit FormChoices(const MainForm& form) : form_(form) {}

    SpeedSetting Speed() const override { return {form_.Slider1.Value(), form_.Slider1.Max}; }
    ByteLane Lane() const override { return LaneOfOption(form_.HiLow_button.Chosen()); }

  private:
    const MainForm& form_;
};

}  // namespace voltrix
