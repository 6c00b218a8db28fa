#include <windows.h>

#include "base/os/os_clock.h"

namespace voltrix::os {

long long CoarseMilliseconds() {
    return static_cast<long long>(::GetTickCount64());
}

}  // namespace voltrix::os
