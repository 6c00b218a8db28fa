#pragma once

namespace voltrix {

class Program;

// The program as a window's operator meets it: a flash whose identifier
// is not the selected row's, and a voltage outside the part's datasheet
// range, become questions to the operator; fastSequences ticks the Fast
// sequences option at start. Every window calls it before its start-up.
void PrepareForWindow(Program& program, bool fastSequences);

}  // namespace voltrix
