#pragma once

#include <string>

namespace voltrix {

class Settings;

// The maker's addresses shown in the window title, the About window and the
// headers of the log and dump files. Both are settings ("Settings" section,
// keys "WebAddress" and "EmailAddress") so a reseller can put its own there.
std::string MakerWebAddress(Settings& settings);
std::string MakerEmailAddress(Settings& settings);

}  // namespace voltrix
