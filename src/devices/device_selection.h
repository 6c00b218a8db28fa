#pragma once

#include <string>

#include "base/context.h"

namespace voltrix {

class Addressing;
class FlashId;
class ProgrammingOptions;
class Reporter;

class DeviceSelection {
  public:
    DeviceSelection(Context& ctx, Reporter& report, Addressing& addr, ProgrammingOptions& options,
                    FlashId& flashId)
        : ctx_(ctx), report_(report), addr_(addr), options_(options), flashId_(flashId) {}

    void Device_Click();
    void ResetDeviceControls();

  private:
    Context& ctx_;
    Reporter& report_;
    Addressing& addr_;
    ProgrammingOptions& options_;
    FlashId& flashId_;
};

}  // namespace voltrix
