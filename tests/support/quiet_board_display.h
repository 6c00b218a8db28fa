#pragma once

#include <cstdint>

#include "hardware/board_display.h"

namespace voltrix::test {

// A board display nobody looks at, for tests that build the registers
// without the roof.
class QuietBoardDisplay final : public BoardDisplay {
  public:
    void ShowPortFound(std::int16_t) override {}
    void ShowModelFound(int, std::int16_t) override {}
    void ShowModelForced(int) override {}
    void ToggleProgramIndicator() override {}
};

}  // namespace voltrix::test
