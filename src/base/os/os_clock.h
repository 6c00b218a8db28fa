#pragma once

namespace voltrix::os {

// A monotonic clock in milliseconds of a few milliseconds' grain, cheap
// enough to read for every byte of a walk: CLOCK_MONOTONIC_COARSE on Linux,
// GetTickCount64 on Windows.
long long CoarseMilliseconds();

}  // namespace voltrix::os
