#pragma once

#include "app/main_form.h"
#include "devices/programming_options.h"

namespace voltrix {

// The programming choices as the main window holds them: the speed slider
// and the byte-lane options.
class FormChoices final : public ProgramChoices {
  public:
    explicit FormChoices(const MainForm& form) : form_(form) {}

    SpeedSetting Speed() const override { return {form_.Slider1.Value(), form_.Slider1.Max}; }
    int Lane() const override { return form_.HiLow_button.Chosen(); }

  private:
    const MainForm& form_;
};

}  // namespace voltrix
