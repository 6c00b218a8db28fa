#pragma once

#include <string>

#include "base/clock.h"

namespace voltrix {

// The local calendar time and its texts in the user's locale (LC_TIME):
// the time of day as the locale writes it (%X) and its short date (%x).
DateTime LocalNow();
std::string LocaleTimeText(const DateTime& t);
std::string LocaleShortDateText(const DateTime& t);

}  // namespace voltrix
