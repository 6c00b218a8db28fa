#pragma once

#include <cstdint>
#include <string>

#include "base/byte_lane.h"
#include "base/context.h"

namespace voltrix {

class Reporter;
struct State;
struct SelectionState;

// The selected programming voltage set against the selected row: a line
// naming both when the voltage lies outside the row's datasheet range
// ("2732A: datasheet VPP 21 V; 12.5 V selected"), and a line when the board
// cannot apply the choice (model 4 has no voltage bits in register 0, so 21 V
// and 25 V stay the board's own affair). "" when there is nothing to say.
std::string DatasheetVoltageText(const SelectionState& s);
std::string BoardVoltageText(const State& board, const SelectionState& s);

// The speed slider as the operator left it: the loop counts grow with the
// distance of its position from its fast end (max).
struct SpeedSetting {
    std::int32_t position = 0;
    std::int32_t max = 0;
};

class ProgrammingOptions {
  public:
    ProgrammingOptions(Context& ctx, Reporter& report) : ctx_(ctx), report_(report) {}

    void Voltage_button_Click(int index);
    // The slider moved: logs its position, recomputes the loop counts and
    // plays the slide sound.
    void SpeedChanged(SpeedSetting speed);
    // Loop counts of the selected row's factors at the speed given.
    void ApplyProgramSpeed(SpeedSetting speed);
    // The image to program from the code buffer, in the lane given.
    void BuildProgramImage(ByteLane lane);

  private:
    Context& ctx_;
    Reporter& report_;
};

}  // namespace voltrix
