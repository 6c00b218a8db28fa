#pragma once

#include "win/windows_api.h"

#include <functional>

namespace voltrix {
struct AboutForm;
}

namespace voltrix::win {

// The About window over the model's About form: its labels, OK and
// System Info. Modal; returns once the form is no longer visible.
class AboutBox {
  public:
    using Forwarder = std::function<void(const std::function<void()>&)>;
    static void Run(HWND owner, AboutForm& form, const Forwarder& forward);

    static constexpr const wchar_t* kClass = L"VoltrixAboutBox";
    // The buttons' identifiers.
    static constexpr int kOkId = IDOK;
    static constexpr int kSystemInfoId = 401;
};

}  // namespace voltrix::win
