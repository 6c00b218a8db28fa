#pragma once

#include <string>
#include <vector>

namespace voltrix::test {

// The messages of a log text (CR LF before every entry), without their
// time stamps: what each LogMessage call was given.
std::vector<std::string> LogMessagesOf(const std::string& logText);

}  // namespace voltrix::test
