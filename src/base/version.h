#pragma once

namespace voltrix {

// The program's version, from the build's project version.
inline constexpr const char* kProgramVersion = VOLTRIX_VERSION;

}  // namespace voltrix
