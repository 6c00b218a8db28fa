#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Reporting;

class ProgrammingOptions {
  public:
    ProgrammingOptions(Context& ctx, Reporting& report) : ctx_(ctx), report_(report) {}

    void Voltage_button_Click(int index);
    void Slider1_Change();
    void ApplyProgramSpeed();
    void BuildProgramImage();

  private:
    Context& ctx_;
    Reporting& report_;
};

}  // namespace voltrix
