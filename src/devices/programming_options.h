#pragma once

#include <string>

#include "base/context.h"

namespace voltrix {

class Reporter;
struct State;

// The selected programming voltage set against the selected row: a line
// naming both when the voltage lies outside the row's datasheet range
// ("2732A: datasheet VPP 21 V; 12.5 V selected"), and a line when the board
// cannot apply the choice (model 4 has no voltage bits in register 0, so 21 V
// and 25 V stay the board's own affair). "" when there is nothing to say.
std::string DatasheetVoltageText(const State& s);
std::string BoardVoltageText(const State& s);

class ProgrammingOptions {
  public:
    ProgrammingOptions(Context& ctx, Reporter& report) : ctx_(ctx), report_(report) {}

    void Voltage_button_Click(int index);
    void Slider1_Change();
    void ApplyProgramSpeed();
    void BuildProgramImage();

  private:
    Context& ctx_;
    Reporter& report_;
};

}  // namespace voltrix
