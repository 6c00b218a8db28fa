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

// The speed slider as the operator left it.
inline SpeedSetting SpeedOf(const MainForm& form) {
    return {form.Slider1.Value(), form.Slider1.Max};
}

}  // namespace voltrix
