#pragma once

namespace voltrix {

// The program's version, from the build's project version.
inline constexpr const char* kProgramVersion = VOLTRIX_VERSION;

// The application's title: the About window's heading and the title of the
// program's own message boxes.
inline constexpr const char* kApplicationTitle = "voltrix";

}  // namespace voltrix
