#pragma once

#include <string>

#include "app/command_results.h"

namespace voltrix {

struct SelectionState;

// The address range of the device commands, shared by the command line and
// the window: a range asked for is checked against the selected device and
// set, or refused with the reason; Clear goes back to the whole device.
RangeResult SetCommandRange(SelectionState& selection, const RangeRequest& request);
void ClearCommandRange(SelectionState& selection);
RangeRecord CommandRange(const SelectionState& selection);
// How the window shows the range beside the device: "Range 0100h-01FFh
// (256 bytes)", or "" without one.
std::string CommandRangeCaption(const SelectionState& selection);

}  // namespace voltrix
