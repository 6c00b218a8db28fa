#pragma once

#include <string>

namespace voltrix::os {

// UTF-8 <-> UTF-16 for the wide-character Windows API. Invalid input is
// replaced, never dropped silently to "".
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

// The text of a Windows error code, without the trailing line break.
std::string WindowsErrorText(unsigned long code);

}  // namespace voltrix::os
